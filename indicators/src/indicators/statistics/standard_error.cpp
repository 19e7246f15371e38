/*
 * Standard error of the least-squares line through the last n closes: once the window is full,
 * push takes WindowTrend's residual sum and divides it by the window size less 2.
 */
#include "indicators/statistics/standard_error.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<StandardError, IndicatorError> StandardError::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  // The divisor is the size less 2, so n >= 3 keeps it positive; with n = 3 and a residual sum of
  // 2, push returns sqrt(2 / 1).
  if (auto error = require(n >= 3, "standard error needs period >= 3")) return *error;
  return StandardError(n);
}

StandardError::StandardError(uint64_t n) : trend_(n) {}

std::optional<double> StandardError::push(double close) {
  trend_.push(close);
  if (!trend_.full()) return std::nullopt;
  return std::sqrt(trend_.residual_sum() / (static_cast<double>(trend_.window().size()) - 2.0));
}

uint64_t StandardError::warmup_period() const { return trend_.window().capacity(); }

}  // namespace ostrel
