/*
 * Skewness of the last n closes from a MomentWindow: create requires n >= 3, and push divides the
 * window's third moment by variance to the power 1.5.
 */
#include "indicators/statistics/skewness.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Skewness, IndicatorError> Skewness::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 3, "skewness needs period >= 3")) return *error;
  return Skewness(n);
}

Skewness::Skewness(uint64_t n) : moments_(n, true) {}

std::optional<double> Skewness::push(double close) {
  moments_.push(close);
  const std::optional<double> m2 = moments_.variance();
  if (!m2) return std::nullopt;
  // A flat window would divide by zero, so it reports 0 instead.
  if (*m2 == 0.0) return 0.0;
  return *moments_.third_moment() / (*m2 * std::sqrt(*m2));
}

uint64_t Skewness::warmup_period() const { return moments_.window().capacity(); }

}  // namespace ostrel
