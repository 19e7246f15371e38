/*
 * Runs a parabolic stop and reverse with a chosen start, separate factors for each side and an
 * offset applied on each reversal. The first candle is only stored. The second fixes side, stop,
 * extreme and factor, and unlike later candles it goes through the reversal test with its own high
 * and low standing in for both earlier candles. Each later candle first moves the stop toward the
 * extreme and clamps it by the two earlier candles. The returned value is the stop, negated while
 * short.
 */
#include "indicators/trailing_stops/sar_ext.hpp"
#include "numeric.hpp"

#include <cmath>

namespace ostrel {

namespace {

std::optional<IndicatorError> check_sar_ext_side(double init, double step, double max) {
  for (double factor : {init, step, max}) {
    if (!(std::isfinite(factor) && factor > 0.0)) {
      return IndicatorError{IndicatorError::Kind::NonPositiveMultiplier, {}};
    }
  }
  if (!(init <= max)) {
    return IndicatorError{IndicatorError::Kind::InvalidPeriod, "acceleration init must be <= max"};
  }
  return std::nullopt;
}

}  // namespace

Result<SarExt, IndicatorError> SarExt::create(double start, double offset, double long_init,
                                              double long_step, double long_max, double short_init,
                                              double short_step, double short_max) {
  // Offset may be zero, so it is checked apart from the factors; start may be any finite value,
  // including a negative one.
  if (!(std::isfinite(start) && std::isfinite(offset) && offset >= 0.0)) {
    return IndicatorError{IndicatorError::Kind::NonPositiveMultiplier, {}};
  }
  if (auto error = check_sar_ext_side(long_init, long_step, long_max)) return *error;
  if (auto error = check_sar_ext_side(short_init, short_step, short_max)) return *error;
  return SarExt(start, offset, Side{long_init, long_step, long_max},
                Side{short_init, short_step, short_max});
}

std::optional<double> SarExt::push(const Candle& candle) {
  const double h = candle.high;
  const double l = candle.low;
  if (candles_ == 0) {
    high1_ = h;
    low1_ = l;
    candles_ = 1;
    return std::nullopt;
  }
  if (candles_ == 1) {
    const double down = low1_ - l;
    const double up = h - high1_;
    // A non-zero start value chooses the side by its sign and is the stop.
    if (start_ != 0.0) {
      is_short_ = start_ < 0.0;
      // For example, a start of -5 starts short with a stop of 5.
      stop_ = std::fabs(start_);
    } else {
      is_short_ = down > 0.0 && down > up;
      stop_ = is_short_ ? high1_ : low1_;
    }
    extreme_ = is_short_ ? l : h;
    factor_ = is_short_ ? short_.init : long_.init;
    // From here on both earlier candles are this one.
    high1_ = high2_ = h;
    low1_ = low2_ = l;
    candles_ = 2;
  } else {
    const double candidate = stop_ + factor_ * (extreme_ - stop_);
    stop_ = is_short_ ? fmax_inline(fmax_inline(candidate, high1_), high2_)
                      : fmin_inline(fmin_inline(candidate, low1_), low2_);
  }
  if (!is_short_ && l <= stop_) {
    stop_ = fmax_inline(fmax_inline(extreme_, high1_), h);
    // The offset scales with the stop's magnitude: a stop of 100 with offset 0.01 becomes 101 for
    // the new short.
    stop_ = stop_ + offset_ * std::fabs(stop_);
    is_short_ = true;
    extreme_ = l;
    factor_ = short_.init;
  } else if (is_short_ && h >= stop_) {
    stop_ = fmin_inline(fmin_inline(extreme_, low1_), l);
    stop_ = stop_ - offset_ * std::fabs(stop_);
    is_short_ = false;
    extreme_ = h;
    factor_ = long_.init;
  } else if (!is_short_ && h > extreme_) {
    extreme_ = h;
    factor_ = fmin_inline(factor_ + long_.step, long_.max);
  } else if (is_short_ && l < extreme_) {
    extreme_ = l;
    factor_ = fmin_inline(factor_ + short_.step, short_.max);
  }
  high2_ = high1_;
  low2_ = low1_;
  high1_ = h;
  low1_ = l;
  // Negation makes the sign carry the side, so a short stop of 101 reads -101.
  return is_short_ ? -stop_ : stop_;
}

uint64_t SarExt::warmup_period() const { return 2; }

}  // namespace ostrel
