/*
 * Rolling linear regression value: each close feeds a regression window, and the window's
 * linear_regression result is returned unchanged.
 */
#include "indicators/statistics/linear_regression.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<LinearRegression, IndicatorError> LinearRegression::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  // A least-squares line needs at least two closes, so periods below 2 are rejected.
  if (auto error = require(n >= 2, "linear regression needs period >= 2")) return *error;
  return LinearRegression(n);
}

LinearRegression::LinearRegression(uint64_t n) : fit_(n) {}

std::optional<double> LinearRegression::push(double close) {
  fit_.push(close);
  return fit_.linear_regression();
}

uint64_t LinearRegression::warmup_period() const { return fit_.window().capacity(); }

}  // namespace ostrel
