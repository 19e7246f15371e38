/*
 * Computes the omega ratio by walking the full window on each push, summing distances above and
 * below the threshold; returns equal to the threshold add to neither.
 */
#include "indicators/risk_ratios/omega_ratio.hpp"

#include <limits>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<OmegaRatio, IndicatorError> OmegaRatio::create(uint64_t n, double threshold) {
  if (auto error = check_window_length(n)) return *error;
  return OmegaRatio(n, threshold);
}

std::optional<double> OmegaRatio::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  double upside = 0.0;
  double downside = 0.0;
  window_.for_each([&](double r) {
    if (r > threshold_) upside += r - threshold_;
    if (r < threshold_) downside += threshold_ - r;
  });
  // With no shortfall, a window entirely at the threshold gives 1 and any excess gives infinity.
  if (downside == 0.0) return upside == 0.0 ? 1.0 : std::numeric_limits<double>::infinity();
  // e.g. threshold 0 and returns 0.03, -0.01, -0.02 give 0.03 / 0.03 = 1.
  return upside / downside;
}

uint64_t OmegaRatio::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
