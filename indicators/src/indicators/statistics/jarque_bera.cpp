/*
 * Checks that the period is at least 4. Once n closes are held, each push recomputes the mean and
 * the second to fourth central sums, forms population skewness and excess kurtosis, and combines
 * them into n/6 (S² + K²/4).
 */
#include "indicators/statistics/jarque_bera.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<JarqueBera, IndicatorError> JarqueBera::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 4, "Jarque-Bera needs period >= 4")) return *error;
  return JarqueBera(n);
}

JarqueBera::JarqueBera(uint64_t n) : window_(n) {}

std::optional<double> JarqueBera::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  const double n = static_cast<double>(window_.size());
  // Starting at -0.0 lets a window of all -0.0 values sum to -0.0.
  double sum = -0.0;
  bool equal = true;
  const double first = window_.oldest();
  window_.for_each([&](double v) {
    sum += v;
    equal = equal && v == first;
  });
  // The mean of equal values is that value, not a quotient an ulp away from it.
  const double mean = equal ? first : sum / n;
  double s2 = 0.0, s3 = 0.0, s4 = 0.0;
  window_.for_each([&](double v) {
    const double d = v - mean;
    s2 += d * d;
    s3 += d * d * d;
    s4 += d * d * d * d;
  });
  const double m2 = s2 / n;
  // A flat window has no variance, so 0 is returned instead of a division by zero.
  if (m2 == 0.0) return 0.0;
  // The moments divide by n, not n - 1.
  const double skew = (s3 / n) / std::pow(m2, 1.5);
  const double kurt = (s4 / n) / (m2 * m2) - 3.0;
  // With n = 100, skewness 0.5 and excess kurtosis 1, the result is 100/6 × (0.25 + 0.25) ≈ 8.33.
  return n / 6.0 * (skew * skew + kurt * kurt / 4.0);
}

uint64_t JarqueBera::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
