/*
 * Labels the last n closes +1, -1 or 0 from the sign of WindowTrend's covariation alone, without
 * computing the slope itself.
 */
#include "indicators/statistics/trend_label.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<TrendLabel, IndicatorError> TrendLabel::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "trend label needs period >= 2")) return *error;
  return TrendLabel(n);
}

TrendLabel::TrendLabel(uint64_t n) : trend_(n) {}

std::optional<double> TrendLabel::push(double close) {
  trend_.push(close);
  if (!trend_.full()) return std::nullopt;
  // Σ(x - x̄)(y - ȳ) has the sign of the slope because Σ(x - x̄)² is positive for n >= 2, so no
  // division is needed.
  const double sxy = trend_.covariation();
  return sxy > 0.0 ? 1.0 : (sxy < 0.0 ? -1.0 : 0.0);
}

uint64_t TrendLabel::warmup_period() const { return trend_.window().capacity(); }

}  // namespace ostrel
