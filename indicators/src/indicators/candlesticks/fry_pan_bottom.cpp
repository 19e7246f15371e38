/*
 * Flags a rounded bottom in the last n closes; push answers nothing until the window is full.
 */
#include "indicators/candlesticks/fry_pan_bottom.hpp"

#include "indicators/candlesticks/candle_pattern.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<FryPanBottom, IndicatorError> FryPanBottom::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 5, "frying pan bottom needs period >= 5")) return *error;
  return FryPanBottom(n);
}

std::optional<double> FryPanBottom::push(const Candle& candle) {
  const double close = candle.close;
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  const uint64_t p = window_.extreme_index();
  // The window holds the current close, so close > extreme puts it strictly above the window's
  // lowest close. With n = 8, n/4 = 2 and the first low must sit at positions 2 to 5.
  const bool found =
      close > window_.oldest() && close > window_.extreme() && n_ / 4 <= p && p < n_ - n_ / 4;
  return found ? kBullish : kNoPattern;
}

uint64_t FryPanBottom::warmup_period() const { return n_; }

}  // namespace ostrel
