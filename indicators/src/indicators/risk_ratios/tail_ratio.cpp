/*
 * Checks that the period is at least 2, then, once n returns are held in a sorted window, divides
 * their 0.95 quantile by the magnitude of their 0.05 quantile.
 */
#include "indicators/risk_ratios/tail_ratio.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<TailRatio, IndicatorError> TailRatio::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "tail ratio needs period >= 2")) return *error;
  return TailRatio(n);
}

std::optional<double> TailRatio::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  const double low = *window_.quantile(0.05);
  // A zero or NaN lower quantile gives 0 instead of an infinite or NaN ratio; fabs makes a
  // negative lower quantile a positive divisor.
  if (low == 0.0 || std::isnan(low)) return 0.0;
  return *window_.quantile(0.95) / std::fabs(low);
}

uint64_t TailRatio::warmup_period() const { return window_.window().capacity(); }

}  // namespace ostrel
