/*
 * Rolling excess kurtosis: each close feeds a moment window, and once the window yields a
 * variance, the fourth moment over the squared variance, minus 3, is returned.
 */
#include "indicators/statistics/kurtosis.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Kurtosis, IndicatorError> Kurtosis::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 4, "kurtosis needs period >= 4")) return *error;
  return Kurtosis(n);
}

Kurtosis::Kurtosis(uint64_t n) : moments_(n, true) {}

std::optional<double> Kurtosis::push(double close) {
  moments_.push(close);
  const std::optional<double> m2 = moments_.variance();
  if (!m2) return std::nullopt;
  // A flat window returns 0 instead of dividing by a zero variance.
  if (*m2 == 0.0) return 0.0;
  return *moments_.fourth_moment() / (*m2 * *m2) - 3.0;
}

uint64_t Kurtosis::warmup_period() const { return moments_.window().capacity(); }

}  // namespace ostrel
