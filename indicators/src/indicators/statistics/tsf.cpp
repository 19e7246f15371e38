/*
 * Time series forecast of the last n closes. Each close goes into a RegressionWindow, and push
 * returns that window's forecast, empty until the window provides one.
 */
#include "indicators/statistics/tsf.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Tsf, IndicatorError> Tsf::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  // A fitted line needs at least two points.
  if (auto error = require(n >= 2, "time series forecast needs period >= 2")) return *error;
  return Tsf(n);
}

Tsf::Tsf(uint64_t n) : fit_(n) {}

std::optional<double> Tsf::push(double close) {
  fit_.push(close);
  return fit_.forecast();
}

uint64_t Tsf::warmup_period() const { return fit_.window().capacity(); }

}  // namespace ostrel
