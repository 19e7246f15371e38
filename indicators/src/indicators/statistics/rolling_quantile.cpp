/*
 * Rolling quantile: each close enters a sorted window, and the interpolated quantile q_ of it is
 * returned, with no separate fullness check.
 */
#include "indicators/statistics/rolling_quantile.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<RollingQuantile, IndicatorError> RollingQuantile::create(uint64_t n, double q) {
  if (auto error = check_window_length(n)) return *error;
  // The test is written negated so that a NaN q, whose comparisons are all false, is rejected too.
  if (!(q >= 0.0 && q <= 1.0)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "rolling quantile must be a finite value in [0.0, 1.0]"};
  }
  return RollingQuantile(n, q);
}

RollingQuantile::RollingQuantile(uint64_t n, double q) : window_(n), q_(q) {}

std::optional<double> RollingQuantile::push(double close) {
  window_.push(close);
  return window_.quantile(q_);
}

uint64_t RollingQuantile::warmup_period() const { return window_.window().capacity(); }

}  // namespace ostrel
