/*
 * Computes a volatility stop from candles, offset k·ATR from the anchor. The anchor is the highest
 * close while long and the lowest close while short. No value is returned until AtrStage yields an
 * ATR. A close beyond the stop flips the side and resets the anchor to that close.
 */
#include "indicators/trailing_stops/volty_stop.hpp"

#include <cmath>

#include "indicators/trailing_stops/stop_support.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<VoltyStop, IndicatorError> VoltyStop::create(uint64_t n, double multiplier) {
  // The length is checked before the multiplier, which decides the error returned when both are
  // bad.
  if (auto error = check_window_length(n)) return *error;
  if (auto error = check_stop_multiplier(multiplier)) return *error;
  return VoltyStop(n, multiplier);
}

std::optional<double> VoltyStop::push(const Candle& candle) {
  const std::optional<double> atr = atr_.push(candle);
  if (!atr) return std::nullopt;
  const double offset = *atr * k_;
  const double c = candle.close;
  // The first ATR bar starts long, anchored on its close.
  if (!started_) {
    started_ = true;
    anchor_ = c;
    return c - offset;
  }
  if (long_) {
    // A flip places the new stop on the opposite side of this close, not of the old anchor.
    if (c < anchor_ - offset) {
      long_ = false;
      anchor_ = c;
      return c + offset;
    }
    anchor_ = fmax_inline(anchor_, c);
    return anchor_ - offset;
  }
  if (c > anchor_ + offset) {
    long_ = true;
    anchor_ = c;
    return c - offset;
  }
  anchor_ = fmin_inline(anchor_, c);
  return anchor_ + offset;
}

uint64_t VoltyStop::warmup_period() const { return atr_.length(); }

}  // namespace ostrel
