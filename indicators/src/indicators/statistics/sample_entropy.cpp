/*
 * Rolling sample entropy: once n closes are held, they are copied oldest first, their population
 * standard deviation scales the tolerance, and template pairs are counted over m and m + 1 points.
 */
#include "indicators/statistics/sample_entropy.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<SampleEntropy, IndicatorError> SampleEntropy::create(uint64_t n, uint64_t m,
                                                            double r_factor) {
  if (auto error = check_window_length(n)) return *error;
  // n >= m + 2, tested without forming m + 2.
  if (auto error = require(n >= 2 && m <= n - 2, "sample entropy needs period >= m + 2"))
    return *error;
  // The negated test also rejects NaN.
  if (!(std::isfinite(r_factor) && r_factor > 0.0)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "sample entropy r_factor must be finite and positive"};
  }
  return SampleEntropy(n, m, r_factor);
}

SampleEntropy::SampleEntropy(uint64_t n, uint64_t m, double r_factor)
    : window_(n), m_(m), r_factor_(r_factor) {
  values_.reserve(n < kReserve ? n : kReserve);
}

std::optional<double> SampleEntropy::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  values_.clear();
  window_.for_each([&](double v) { values_.push_back(v); });
  const size_t n = values_.size();
  // Starting from -0.0 leaves the first value unchanged, even a -0.0 close.
  double sum = -0.0;
  bool equal = true;
  for (double v : values_) {
    sum += v;
    equal = equal && v == values_[0];
  }
  // The mean of equal values is that value, not a quotient an ulp away from it.
  const double mean = equal ? values_[0] : sum / static_cast<double>(n);
  double squares = 0.0;
  for (double v : values_) squares += (v - mean) * (v - mean);
  const double sigma = std::sqrt(squares / static_cast<double>(n));
  if (sigma == 0.0) return 0.0;
  const double r = r_factor_ * sigma;
  // Each template needs m + 1 points, so starting indices stop at n − m − 1.
  const size_t templates = n - m_;
  uint64_t b = 0, a = 0;
  for (size_t i = 0; i < templates; ++i) {
    // Only pairs with j > i are taken, so no template is counted against itself.
    for (size_t j = i + 1; j < templates; ++j) {
      size_t k = 0;
      while (k < m_ && std::fabs(values_[i + k] - values_[j + k]) <= r) ++k;
      if (k < m_) continue;
      ++b;
      if (std::fabs(values_[i + m_] - values_[j + m_]) <= r) ++a;
    }
  }
  if (b == 0) return 0.0;
  // With no m + 1 match the ratio would be 0, so ln b is returned instead, as if a were 1.
  if (a == 0) return std::log(static_cast<double>(b));
  // For a = 2 and b = 8 this gives -ln(0.25), about 1.386.
  return -std::log(static_cast<double>(a) / static_cast<double>(b));
}

uint64_t SampleEntropy::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
