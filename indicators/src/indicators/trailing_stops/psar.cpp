/*
 * Runs the parabolic stop and reverse: the first candle is stored, the second sets the side,
 * extreme, factor and starting stop, and each later one moves the stop part way to the extreme,
 * clamps it by the two previous candles, then either flips the side or records a new extreme and
 * raises the factor up to the maximum.
 */
#include "indicators/trailing_stops/psar.hpp"
#include "numeric.hpp"

#include <cmath>

namespace ostrel {

Result<Psar, IndicatorError> Psar::create(double af_start, double af_step, double af_max) {
  for (double factor : {af_start, af_step, af_max}) {
    if (!(std::isfinite(factor) && factor > 0.0)) {
      return IndicatorError{IndicatorError::Kind::NonPositiveMultiplier, {}};
    }
  }
  if (!(af_start <= af_max)) {
    return IndicatorError{IndicatorError::Kind::InvalidPeriod, "af_start must be <= af_max"};
  }
  return Psar(af_start, af_step, af_max);
}

std::optional<double> Psar::push(const Candle& candle) {
  const double h = candle.high;
  const double l = candle.low;
  if (candles_ == 0) {
    high1_ = h;
    low1_ = l;
    candles_ = 1;
    return std::nullopt;
  }
  if (candles_ == 1) {
    // The side of the larger move: short only on a strictly larger, positive
    // down move. The second candle gives the starting stop as it is: the
    // reversal test begins with the third.
    const double down = low1_ - l;
    const double up = h - high1_;
    short_ = down > 0.0 && down > up;
    extreme_ = short_ ? l : h;
    stop_ = short_ ? high1_ : low1_;
    factor_ = start_;
    candles_ = 2;
    remember(h, l);
    return stop_;
  }
  // For example, stop 10, extreme 12 and factor 0.02 give 10.04; a long stop may not rise above
  // either of the two previous lows.
  const double candidate = stop_ + factor_ * (extreme_ - stop_);
  stop_ = short_ ? fmax_inline(fmax_inline(candidate, high1_), high2_)
                 : fmin_inline(fmin_inline(candidate, low1_), low2_);
  if (short_ && h >= stop_) {
    // A flip to long restarts the stop at the lowest of the short trend's extreme, the previous
    // low and this low.
    stop_ = fmin_inline(fmin_inline(extreme_, low1_), l);
    short_ = false;
    extreme_ = h;
    factor_ = start_;
  } else if (!short_ && l <= stop_) {
    stop_ = fmax_inline(fmax_inline(extreme_, high1_), h);
    short_ = true;
    extreme_ = l;
    factor_ = start_;
  } else if (short_ ? l < extreme_ : h > extreme_) {
    extreme_ = short_ ? l : h;
    factor_ = fmin_inline(factor_ + step_, max_);
  }
  remember(h, l);
  return stop_;
}

void Psar::remember(double high, double low) {
  high2_ = high1_;
  low2_ = low1_;
  high1_ = high;
  low1_ = low;
}

uint64_t Psar::warmup_period() const { return 2; }

}  // namespace ostrel
