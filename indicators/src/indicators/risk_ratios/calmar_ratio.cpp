/*
 * Divides the mean of the last n returns by the largest fractional drop of their compounded equity
 * curve below its running peak. The peak starts at 1.
 */
#include "indicators/risk_ratios/calmar_ratio.hpp"

#include <cmath>

#include "indicators/risk_ratios/drawdowns.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<CalmarRatio, IndicatorError> CalmarRatio::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "calmar ratio needs period >= 2")) return *error;
  return CalmarRatio(n);
}

std::optional<double> CalmarRatio::push(double x) {
  sum_.push(x);
  if (!sum_.full()) return std::nullopt;
  double peak = 1.0;
  double largest = 0.0;
  for_each_compounded(sum_.window(), [&](double equity) {
    peak = fmax_inline(peak, equity);
    // Equity 1.1 and then 0.99 gives a peak of 1.1 and a drop of 0.11/1.1 = 0.1.
    largest = fmax_inline(largest, (peak - equity) / peak);
  });
  // A curve that never falls gives 0 instead of a division by zero.
  if (largest == 0.0) return 0.0;
  const double mean = sum_.sum() / static_cast<double>(sum_.window().capacity());
  return mean / largest;
}

uint64_t CalmarRatio::warmup_period() const { return sum_.window().capacity(); }

}  // namespace ostrel
