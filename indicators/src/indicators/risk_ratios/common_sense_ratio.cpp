/*
 * Over a sorted window of n returns, multiplies the profit factor from GainsAndLosses by the tail
 * ratio. The tail ratio is the 95% quantile over the absolute 5% quantile.
 */
#include "indicators/risk_ratios/common_sense_ratio.hpp"

#include <cmath>

#include "indicators/risk_ratios/gains_losses.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<CommonSenseRatio, IndicatorError> CommonSenseRatio::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "common sense ratio needs period >= 2")) return *error;
  return CommonSenseRatio(n);
}

std::optional<double> CommonSenseRatio::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  const GainsAndLosses t = GainsAndLosses::of(window_.window());
  // No losing return, or a 5% quantile of 0, gives 0.
  if (t.losers == 0) return 0.0;
  const double low = *window_.quantile(0.05);
  if (low == 0.0) return 0.0;
  return (t.gains / t.losses) * (*window_.quantile(0.95) / std::fabs(low));
}

uint64_t CommonSenseRatio::warmup_period() const { return window_.window().capacity(); }

}  // namespace ostrel
