/*
 * Band-passes each close and tracks the latest local peak and valley of the band-pass. It averages
 * the band-pass over 2n bars and the peaks and valleys over 50 bars. push returns the 2n-bar mean
 * once both windows are full, and sets upper() and lower() then.
 */
#include "indicators/cycles/empirical_mode_decomposition.hpp"

#include <algorithm>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<EmpiricalModeDecomposition, IndicatorError> EmpiricalModeDecomposition::create(
    uint64_t n, double fraction) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(fraction > 0.0 && fraction <= 1.0, "fraction must be in (0, 1]")) {
    return *error;
  }
  return EmpiricalModeDecomposition(n, fraction);
}

// The band-pass of bandwidth 0.1: γ = 1/cos(4π·0.1/n).
EmpiricalModeDecomposition::EmpiricalModeDecomposition(uint64_t n, double fraction)
    : bandpass_(static_cast<double>(n), 1.2566370614359172),
      trend_(2 * n),
      peaks_(kExtremes),
      valleys_(kExtremes),
      fraction_(fraction) {}

std::optional<double> EmpiricalModeDecomposition::push(double close) {
  const double bp = bandpass_.push(close);
  // bp1_ counts as a peak or valley when it beats both neighbours; otherwise peak_ and valley_
  // keep their last value, which starts at 0.
  if (bp1_ > bp && bp1_ > bp2_) peak_ = bp1_;
  if (bp1_ < bp && bp1_ < bp2_) valley_ = bp1_;
  bp2_ = bp1_;
  bp1_ = bp;
  trend_.push(bp);
  peaks_.push(peak_);
  valleys_.push(valley_);
  // valleys_ fills in step with peaks_, so checking peaks_ covers it; n = 10 gives a first value
  // on bar 50, n = 30 on bar 60.
  if (!trend_.full() || !peaks_.full()) return std::nullopt;
  upper_ = fraction_ * peaks_.sum() / static_cast<double>(kExtremes);
  lower_ = fraction_ * valleys_.sum() / static_cast<double>(kExtremes);
  return *trend_.mean();
}

uint64_t EmpiricalModeDecomposition::warmup_period() const {
  return std::max<uint64_t>(trend_.window().capacity(), kExtremes);
}

}  // namespace ostrel
