/*
 * Elder safe zone stop. Averages of low drops and high rises over n bars set a long or short stop
 * that only tightens until the close crosses it. The first candle only seeds the previous high and
 * low.
 */
#include "indicators/trailing_stops/elder_safe_zone.hpp"

#include <cmath>

#include "indicators/trailing_stops/stop_support.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<ElderSafeZone, IndicatorError> ElderSafeZone::create(uint64_t n, double multiplier) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = check_stop_multiplier(multiplier)) return *error;
  return ElderSafeZone(n, multiplier);
}

std::optional<double> ElderSafeZone::push(const Candle& candle) {
  const double h = candle.high;
  const double l = candle.low;
  const double c = candle.close;
  // The previous bar is read before the fields are overwritten. The overwrite comes before the
  // early returns, so every candle, warmup ones included, becomes the next previous bar.
  const bool had_previous = has_previous_;
  const double previous_high = high_;
  const double previous_low = low_;
  high_ = h;
  low_ = l;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  // Only drops count: a previous low of 50 and a low of 48 push 2, while a higher low pushes 0.
  down_.push(fmax_inline(previous_low - l, 0.0));
  up_.push(fmax_inline(h - previous_high, 0.0));
  if (!down_.full()) return std::nullopt;
  const double long_stop = l - k_ * down_.average();
  const double short_stop = h + k_ * up_.average();
  if (direction_ == 0.0) {
    direction_ = 1.0;
    stop_ = long_stop;
  } else if (direction_ > 0.0) {
    // The long stop never moves down, and a close below it flips to this bar's short stop.
    stop_ = fmax_inline(stop_, long_stop);
    if (c < stop_) {
      direction_ = -1.0;
      stop_ = short_stop;
    }
  } else {
    // The short stop never moves up, and a close above it flips to this bar's long stop.
    stop_ = fmin_inline(stop_, short_stop);
    if (c > stop_) {
      direction_ = 1.0;
      stop_ = long_stop;
    }
  }
  return components_.set({stop_, direction_});
}

std::span<const NamedOutput> ElderSafeZone::outputs() const { return components_.view(); }

// The extra candle is the one that only seeds the previous high and low.
uint64_t ElderSafeZone::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
