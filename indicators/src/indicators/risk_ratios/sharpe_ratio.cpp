/*
 * Computes the Sharpe ratio from a MomentWindow's running sums, taking the mean as the anchor plus
 * the mean offset and the sample variance from the offset sums.
 */
#include "indicators/risk_ratios/sharpe_ratio.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<SharpeRatio, IndicatorError> SharpeRatio::create(uint64_t n, double risk_free) {
  if (auto error = check_window_length(n)) return *error;
  // The sample variance divides by n - 1, which a one-value window would make 0.
  if (auto error = require(n >= 2, "sharpe ratio needs period >= 2")) return *error;
  return SharpeRatio(n, risk_free);
}

std::optional<double> SharpeRatio::push(double x) {
  moments_.push(x);
  if (!moments_.full()) return std::nullopt;
  const double n = static_cast<double>(moments_.window().capacity());
  const double m1 = moments_.sum1() / n;
  const double mean = moments_.anchor() + m1;
  const double v = (moments_.sum2() - n * (m1 * m1)) / (n - 1.0);
  if (!(v > 0.0)) return 0.0;  // a flat window, or rounding below 0
  // e.g. mean 0.03, risk_free 0.01 and variance 0.0004 give 0.02 / 0.02 = 1.
  return (mean - risk_free_) / std::sqrt(v);
}

uint64_t SharpeRatio::warmup_period() const { return moments_.window().capacity(); }

}  // namespace ostrel
