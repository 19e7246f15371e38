/*
 * ATR trailing stop. Each push compares the close and the previous close with the stop, then
 * either trails the stop on the same side or jumps it across to the other side.
 */
#include "indicators/trailing_stops/atr_trailing_stop.hpp"

#include <cmath>

#include "indicators/trailing_stops/stop_support.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<AtrTrailingStop, IndicatorError> AtrTrailingStop::create(uint64_t n, double multiplier) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = check_stop_multiplier(multiplier)) return *error;
  return AtrTrailingStop(n, multiplier);
}

std::optional<double> AtrTrailingStop::push(const Candle& candle) {
  const std::optional<double> atr = atr_.push(candle);
  if (!atr) return std::nullopt;
  const double offset = *atr * k_;
  const double c = candle.close;
  if (!started_) {
    stop_ = c - offset;
    started_ = true;
  } else if (c > stop_ && close_ > stop_) {
    stop_ = fmax_inline(stop_, c - offset);
  } else if (c < stop_ && close_ < stop_) {
    stop_ = fmin_inline(stop_, c + offset);
  } else if (c > stop_) {
    stop_ = c - offset;
  } else {
    stop_ = c + offset;
  }
  // This is stored after the comparisons so that the next bar compares against this close.
  close_ = c;
  return stop_;
}

uint64_t AtrTrailingStop::warmup_period() const { return atr_.length(); }

}  // namespace ostrel
