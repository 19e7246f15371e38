/*
 * Trails a stop behind the current side's extreme by the mean two-bar range plus k sample
 * deviations over n ranges. The first candle only seeds the previous high and low. Once the window
 * yields a mean, the stop only tightens within a side, and a close through it flips the side,
 * restarting the extreme and the stop at that candle.
 */
#include "indicators/trailing_stops/kase_dev_stop.hpp"

#include <cmath>

#include "indicators/trailing_stops/stop_support.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<KaseDevStop, IndicatorError> KaseDevStop::create(uint64_t n, double multiplier) {
  if (auto error = check_window_length(n)) return *error;
  // With n of 1 the sample deviation would divide by n - 1, which is zero.
  if (auto error = require(n >= 2, "Kase DevStop period must be >= 2")) return *error;
  if (auto error = check_stop_multiplier(multiplier)) return *error;
  return KaseDevStop(n, multiplier);
}

std::optional<double> KaseDevStop::push(const Candle& candle) {
  const double h = candle.high;
  const double l = candle.low;
  const double c = candle.close;
  const bool had_previous = has_previous_;
  const double previous_high = high_;
  const double previous_low = low_;
  high_ = h;
  low_ = l;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  ranges_.push(fmax_inline(h, previous_high) - fmin_inline(l, previous_low));
  const std::optional<double> mean = ranges_.mean();
  if (!mean) return std::nullopt;
  // The sample deviation from the anchored sums.
  const double n = static_cast<double>(n_);
  const double m1 = ranges_.sum1() / n;
  // Variance is (sum of squares - n * mean squared) / (n - 1), clamped at zero so rounding cannot
  // make it negative.
  const double s = std::sqrt(fmax_inline((ranges_.sum2() - n * (m1 * m1)) / (n - 1.0), 0.0));
  const double offset = *mean + k_ * s;
  // The first value always starts long, at the high minus the offset.
  if (direction_ == 0.0) {
    direction_ = 1.0;
    extreme_ = h;
    stop_ = h - offset;
  } else if (direction_ > 0.0) {
    extreme_ = fmax_inline(extreme_, h);
    stop_ = fmax_inline(stop_, extreme_ - offset);
    if (c < stop_) {
      direction_ = -1.0;
      extreme_ = l;
      stop_ = l + offset;
    }
  } else {
    extreme_ = fmin_inline(extreme_, l);
    stop_ = fmin_inline(stop_, extreme_ + offset);
    if (c > stop_) {
      direction_ = 1.0;
      extreme_ = h;
      stop_ = h - offset;
    }
  }
  return components_.set({stop_, direction_});
}

std::span<const NamedOutput> KaseDevStop::outputs() const { return components_.view(); }

uint64_t KaseDevStop::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
