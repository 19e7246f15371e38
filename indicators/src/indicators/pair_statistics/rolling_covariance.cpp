/*
 * Population covariance of the bar-to-bar changes of x and y over the last n changes. The first
 * bar only seeds previous_, so the first answer arrives on bar n + 1.
 */
#include "indicators/pair_statistics/rolling_covariance.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<RollingCovariance, IndicatorError> RollingCovariance::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "rolling covariance needs period >= 2")) return *error;
  return RollingCovariance(n);
}

std::optional<double> RollingCovariance::push(double x, double y) {
  if (!has_previous_) {
    previous_ = {x, y};
    has_previous_ = true;
    return std::nullopt;
  }
  window_.push(x - previous_.x, y - previous_.y);
  previous_ = {x, y};
  if (!window_.full()) return std::nullopt;
  // cov() is read straight from the running window, with no further scaling.
  return window_.cov();
}

uint64_t RollingCovariance::warmup_period() const { return window_.capacity() + 1; }

}  // namespace ostrel
