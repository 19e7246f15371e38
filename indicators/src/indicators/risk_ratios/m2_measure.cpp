/*
 * Computes M2 from a MomentWindow: its running sums give the sample mean and variance, and the
 * resulting Sharpe ratio is scaled by the benchmark deviation and shifted by the risk-free rate.
 */
#include "indicators/risk_ratios/m2_measure.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<M2Measure, IndicatorError> M2Measure::create(uint64_t n, double risk_free,
                                                    double benchmark_stddev) {
  if (auto error = check_window_length(n)) return *error;
  // The sample variance divides by n - 1, which a one-value window would make 0.
  if (auto error = require(n >= 2, "m2 measure needs period >= 2")) return *error;
  if (!std::isfinite(risk_free) || !std::isfinite(benchmark_stddev) || benchmark_stddev < 0.0) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "risk_free must be finite and benchmark_stddev finite and non-negative"};
  }
  return M2Measure(n, risk_free, benchmark_stddev);
}

std::optional<double> M2Measure::push(double x) {
  moments_.push(x);
  if (!moments_.full()) return std::nullopt;
  const double n = static_cast<double>(moments_.window().capacity());
  // sum1 is used as a sum of offsets from anchor(), so the mean offset m1 plus the anchor is the
  // window mean.
  const double m1 = moments_.sum1() / n;
  const double mean = moments_.anchor() + m1;
  const double v = (moments_.sum2() - n * (m1 * m1)) / (n - 1.0);
  if (!(v > 0.0)) return 0.0;  // a flat window, or rounding below 0
  // e.g. risk_free 0.01, benchmark 0.2, mean 0.03, standard deviation 0.1 give 0.01 + 0.2 * 0.02 /
  // 0.1 = 0.05.
  return risk_free_ + benchmark_stddev_ * (mean - risk_free_) / std::sqrt(v);
}

uint64_t M2Measure::warmup_period() const { return moments_.window().capacity(); }

}  // namespace ostrel
