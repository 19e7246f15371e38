/*
 * Computes a trend cycle for each close. The gap between a fast and a slow Ema goes through two
 * stochastic passes over cycle bars, and the second pass takes the first pass's smoothed output.
 * Each Pass tracks a running max and min and exponentially smooths where the newest input sits in
 * that range.
 */
#include "indicators/momentum/stc.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Stc, IndicatorError> Stc::create(uint64_t fast, uint64_t slow, uint64_t cycle,
                                        double factor) {
  if (auto error = check_window_lengths({fast, slow, cycle})) return *error;
  if (auto error = require(fast < slow, "STC fast period must be strictly less than slow")) {
    return *error;
  }
  if (auto error = require(std::isfinite(factor) && factor > 0.0 && factor <= 1.0,
                           "STC factor must be a finite value in (0, 1]")) {
    return *error;
  }
  return Stc(fast, slow, cycle, factor);
}

std::optional<double> Stc::Pass::push(double x, double factor) {
  highest.push(x);
  lowest.push(x);
  if (!highest.full()) return std::nullopt;
  const double hi = highest.value();
  const double lo = lowest.value();
  // A flat window, with lo equal to hi, gives 0 instead of dividing by zero.
  const double k = lo < hi ? 100.0 * (x - lo) / (hi - lo) : 0.0;
  // The first k seeds the value, and later ones move it by factor. For example, value 40, k 80 and
  // factor 0.5 give 60.
  value = has_value ? value + factor * (k - value) : k;
  has_value = true;
  return value;
}

std::optional<double> Stc::push(double close) {
  const std::optional<double> fast = fast_.push(close);
  const std::optional<double> slow = slow_.push(close);
  // Both Emas take every close before the check, so they stay in step.
  if (!fast || !slow) return std::nullopt;
  const std::optional<double> d1 = first_.push(*fast - *slow, factor_);
  if (!d1) return std::nullopt;
  return second_.push(*d1, factor_);
}

uint64_t Stc::warmup_period() const { return warmup_; }

}  // namespace ostrel
