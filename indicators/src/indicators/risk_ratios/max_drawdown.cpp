/*
 * Computes the maximum drawdown by walking the window of levels oldest first on each push,
 * tracking the running peak and the largest fractional fall below it.
 */
#include "indicators/risk_ratios/max_drawdown.hpp"

#include <cmath>
#include <limits>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<MaxDrawdown, IndicatorError> MaxDrawdown::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return MaxDrawdown(n);
}

std::optional<double> MaxDrawdown::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  // Starting at minus infinity makes the first level the peak.
  double peak = -std::numeric_limits<double>::infinity();
  double largest = 0.0;
  window_.for_each([&](double v) {
    peak = fmax_inline(peak, v);
    // A drawdown is measured only from a peak above 0.
    if (peak > 0.0) largest = fmax_inline(largest, (peak - v) / peak);
  });
  // e.g. levels 100, 120, 90, 110 give (120 - 90) / 120 = 0.25; a window that never falls gives 0.
  return largest;
}

uint64_t MaxDrawdown::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
