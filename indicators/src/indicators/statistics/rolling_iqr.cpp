/*
 * Rolling interquartile range: each close enters a sorted window, and once n closes are held, the
 * 0.25 quantile is subtracted from the 0.75 quantile.
 */
#include "indicators/statistics/rolling_iqr.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<RollingIqr, IndicatorError> RollingIqr::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return RollingIqr(n);
}

RollingIqr::RollingIqr(uint64_t n) : window_(n) {}

std::optional<double> RollingIqr::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  return *window_.quantile(0.75) - *window_.quantile(0.25);
}

uint64_t RollingIqr::warmup_period() const { return window_.window().capacity(); }

}  // namespace ostrel
