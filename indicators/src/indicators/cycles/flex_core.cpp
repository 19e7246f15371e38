/*
 * Smooths each close over n/2 and keeps the last n + 1 smoothed values. It averages the newest
 * value's distance from each older one, or from the chord for Reflex. That mean is divided by the
 * root of its exponential mean square, weighted 0.04.
 */
#include "indicators/cycles/flex_core.hpp"

#include <cmath>

namespace ostrel {

FlexCore::FlexCore(uint64_t n, bool reflex)
    : smoother_(static_cast<double>(n) / 2.0),
      window_(n + 1),
      n_(static_cast<double>(n)),
      reflex_(reflex) {}

std::optional<double> FlexCore::push(double close) {
  window_.push(smoother_.push(close));
  if (!window_.full()) return std::nullopt;
  const size_t n = window_.capacity() - 1;
  const double f0 = window_.newest();
  double sum = 0.0;
  if (reflex_) {
    // At i = n the chord point f0 + n·slope equals the oldest value.
    const double slope = (window_.oldest() - f0) / n_;
    for (size_t i = 1; i <= n; ++i) {
      sum += (f0 + static_cast<double>(i) * slope) - window_.ago(i);
    }
  } else {
    for (size_t i = 1; i <= n; ++i) sum += f0 - window_.ago(i);
  }
  sum = sum / n_;
  ms_ = 0.04 * (sum * sum) + 0.96 * ms_;
  if (ms_ > 0.0) return sum / std::sqrt(ms_);
  return 0.0;
}

}  // namespace ostrel
