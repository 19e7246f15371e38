/*
 * Checks that the period is at least 2, then, once n returns are buffered, scans them on each
 * push. It divides the mean excess over the target by the root mean square shortfall below it.
 * Returns at or above the target count toward n but add nothing to the shortfall.
 */
#include "indicators/risk_ratios/sortino_ratio.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<SortinoRatio, IndicatorError> SortinoRatio::create(uint64_t n, double target) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "sortino ratio needs period >= 2")) return *error;
  return SortinoRatio(n, target);
}

std::optional<double> SortinoRatio::push(double x) {
  sum_.push(x);
  if (!sum_.full()) return std::nullopt;
  const double n = static_cast<double>(sum_.window().capacity());
  const double mean = sum_.sum() / n;
  double shortfall = 0.0;
  sum_.window().for_each([&](double r) {
    if (r < target_) {
      const double d = r - target_;
      shortfall += d * d;
    }
  });
  const double downside = std::sqrt(shortfall / n);
  // A window with no return below target has no downside, so 0 is returned instead of dividing by
  // zero.
  if (downside == 0.0) return 0.0;
  return (mean - target_) / downside;
}

uint64_t SortinoRatio::warmup_period() const { return sum_.window().capacity(); }

}  // namespace ostrel
