#include "indicators/momentum/correlation_trend_indicator.hpp"

#include <algorithm>
#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<CorrelationTrendIndicator, IndicatorError> CorrelationTrendIndicator::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "CTI needs period >= 2")) return *error;
  return CorrelationTrendIndicator(n);
}

std::optional<double> CorrelationTrendIndicator::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  const double n = static_cast<double>(window_.capacity());
  double sum = 0.0;
  bool flat = true;
  const double first = window_.oldest();
  window_.for_each([&](double x) {
    sum += x;
    flat = flat && x == first;
  });
  // A flat window has no trend. Its computed mean can miss the value by an
  // ulp, and the rounding-level deviations would answer noise (or, with D
  // rounded below 0, NaN).
  if (flat) return 0.0;
  const double mean = sum / n;
  double sd = 0.0, sd2 = 0.0, sid = 0.0;
  double i = 0.0;
  window_.for_each([&](double x) {
    const double d = x - mean;
    sd += d;
    sd2 += d * d;
    sid += i * d;
    i += 1.0;
  });
  const double D = (n * index_.sum_i2 - index_.sum_i * index_.sum_i) * (n * sd2 - sd * sd);
  if (D <= 0.0) return 0.0;  // 0 exactly, or below 0 by rounding only
  return std::clamp((n * sid - index_.sum_i * sd) / std::sqrt(D), -1.0, 1.0);
}

uint64_t CorrelationTrendIndicator::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
