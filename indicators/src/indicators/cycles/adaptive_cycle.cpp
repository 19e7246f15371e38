/*
 * Halves the smoothed Hilbert cycle period into a whole-bar length between 3 and 25. The result is
 * absent for the first 49 closes.
 */
#include "indicators/cycles/adaptive_cycle.hpp"
#include "numeric.hpp"

#include <cmath>

namespace ostrel {

std::optional<double> AdaptiveCycle::push(double close) {
  cycle_.push(close);
  if (cycle_.closes() < 50) return std::nullopt;
  // std::round takes halves away from zero.
  return fmin_inline(fmax_inline(std::round(cycle_.smooth_period() * 0.5), 3.0), 25.0);
}

uint64_t AdaptiveCycle::warmup_period() const { return 50; }

}  // namespace ostrel
