/*
 * Flags a rounded top in the last n closes; push answers nothing until the window is full.
 */
#include "indicators/candlesticks/dumpling_top.hpp"

#include "indicators/candlesticks/candle_pattern.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<DumplingTop, IndicatorError> DumplingTop::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 5, "dumpling top needs period >= 5")) return *error;
  return DumplingTop(n);
}

std::optional<double> DumplingTop::push(const Candle& candle) {
  const double close = candle.close;
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  const uint64_t p = window_.extreme_index();
  // The window holds the current close, so close < extreme puts it strictly below the window's
  // highest close. With n = 8, n/4 = 2 and the first high must sit at positions 2 to 5.
  const bool found =
      close < window_.oldest() && close < window_.extreme() && n_ / 4 <= p && p < n_ - n_ / 4;
  return found ? kBearish : kNoPattern;
}

uint64_t DumplingTop::warmup_period() const { return n_; }

}  // namespace ostrel
