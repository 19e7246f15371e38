#include "indicators/pair_models/variance_ratio.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<VarianceRatio, IndicatorError> VarianceRatio::create(uint64_t n, uint64_t q) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(q >= 2, "variance ratio needs q >= 2")) return *error;
  // n >= q + 2 without forming q + 2, which wraps for q near 2^64.
  if (auto error = require(q < n && n - q >= 2, "variance ratio needs period >= q + 2")) {
    return *error;
  }
  return VarianceRatio(n, q);
}

std::optional<double> VarianceRatio::push(double close, double reference) {
  if (!spreads_.push(close, reference)) return std::nullopt;
  const std::span<const double> s = spreads_.spreads();
  const size_t n = s.size();
  // One-step changes d_t = s_t − s_(t−1), t = 1..n−1.
  // The mean of equal changes is that change, not a quotient an ulp away.
  double sum = -0.0;
  bool equal = true;
  const double first = s[1] - s[0];
  for (size_t t = 1; t < n; ++t) {
    const double d = s[t] - s[t - 1];
    sum += d;
    equal = equal && d == first;
  }
  const double mu = equal ? first : sum / static_cast<double>(n - 1);
  double ss1 = 0.0;
  for (size_t t = 1; t < n; ++t) {
    const double e = (s[t] - s[t - 1]) - mu;
    ss1 += e * e;
  }
  const double var1 = ss1 / static_cast<double>(n - 1);
  if (!(var1 > 0.0)) return 1.0;
  // Overlapping q-step changes s_(t+q) − s_t, the sums of q consecutive d.
  const double q = static_cast<double>(q_);
  const double q_mu = q * mu;
  double ssq = 0.0;
  for (size_t t = 0; t + q_ < n; ++t) {
    const double e = (s[t + q_] - s[t]) - q_mu;
    ssq += e * e;
  }
  const double varq = ssq / static_cast<double>(n - q_);
  return varq / (q * var1);
}

uint64_t VarianceRatio::warmup_period() const { return spreads_.capacity(); }

}  // namespace ostrel
