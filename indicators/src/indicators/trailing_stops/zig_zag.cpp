/*
 * Confirms zigzag swing points from candle highs and lows. It keeps a running extreme for the
 * current leg. Once price retraces the fraction t from that extreme, it emits the extreme as the
 * swing with its direction and starts the opposite leg from the confirming bar.
 */
#include "indicators/trailing_stops/zig_zag.hpp"

#include <cmath>

namespace ostrel {

Result<ZigZag, IndicatorError> ZigZag::create(double threshold) {
  // The negated test also rejects NaN.
  if (!(std::isfinite(threshold) && threshold > 0.0 && threshold < 1.0)) {
    return IndicatorError{IndicatorError::Kind::InvalidPeriod,
                          "ZigZag threshold must be a finite fraction in (0, 1)"};
  }
  return ZigZag(threshold);
}

std::optional<double> ZigZag::push(const Candle& candle) {
  const double h = candle.high;
  const double l = candle.low;
  // The first candle always opens an upward leg at its high and emits nothing.
  if (direction_ == 0.0) {
    direction_ = 1.0;
    extreme_ = h;
    return std::nullopt;
  }
  if (direction_ > 0.0) {
    if (h > extreme_) {
      extreme_ = h;
      return std::nullopt;
    }
    // With an extreme of 100 and t = 0.05, a low of 95 or less confirms the swing high.
    if (!(l <= extreme_ * (1.0 - t_))) return std::nullopt;
    // The confirmed swing high carries direction 1. The new down leg then starts at this bar's
    // low.
    const double swing = components_.set({extreme_, 1.0});
    direction_ = -1.0;
    extreme_ = l;
    return swing;
  }
  if (l < extreme_) {
    extreme_ = l;
    return std::nullopt;
  }
  // With a low extreme of 80 and t = 0.05, the high must reach 84.
  if (!(h >= extreme_ * (1.0 + t_))) return std::nullopt;
  const double swing = components_.set({extreme_, -1.0});
  direction_ = 1.0;
  extreme_ = h;
  return swing;
}

std::span<const NamedOutput> ZigZag::outputs() const { return components_.view(); }

uint64_t ZigZag::warmup_period() const { return 2; }

}  // namespace ostrel
