/*
 * Rejects an invalid n through the window-length rule, then passes each close straight to a
 * two-pole smoothing stage built from n, reporting a warmup of one close.
 */
#include "indicators/cycles/super_smoother.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<SuperSmoother, IndicatorError> SuperSmoother::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return SuperSmoother(n);
}

SuperSmoother::SuperSmoother(uint64_t n) : smoother_(static_cast<double>(n)) {}

std::optional<double> SuperSmoother::push(double close) { return smoother_.push(close); }

uint64_t SuperSmoother::warmup_period() const { return 1; }

}  // namespace ostrel
