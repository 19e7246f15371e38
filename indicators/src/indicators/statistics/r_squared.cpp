/*
 * Rolling R²: each close feeds a regression window, and its coefficient of determination is
 * returned unchanged.
 */
#include "indicators/statistics/r_squared.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<RSquared, IndicatorError> RSquared::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  // With fewer than two closes no line can be fitted.
  if (auto error = require(n >= 2, "R² needs period >= 2")) return *error;
  return RSquared(n);
}

RSquared::RSquared(uint64_t n) : fit_(n) {}

std::optional<double> RSquared::push(double close) {
  fit_.push(close);
  return fit_.r_squared();
}

uint64_t RSquared::warmup_period() const { return fit_.window().capacity(); }

}  // namespace ostrel
