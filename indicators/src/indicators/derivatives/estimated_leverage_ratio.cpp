/*
 * Divides each close by its paired reference without keeping any state, and gives no value when
 * the reference is near zero or the quotient is not finite.
 */
#include "indicators/derivatives/estimated_leverage_ratio.hpp"

#include <cmath>

#include "numeric.hpp"

namespace ostrel {

Result<EstimatedLeverageRatio, IndicatorError> EstimatedLeverageRatio::create() {
  return EstimatedLeverageRatio();
}

std::optional<double> EstimatedLeverageRatio::push(double close, double reference) {
  if (std::fabs(reference) < kEpsilon) return std::nullopt;
  const double ratio = close / reference;
  // This catches an inf or NaN quotient, whether it comes from overflow or from non-finite inputs.
  if (!std::isfinite(ratio)) return std::nullopt;
  return ratio;
}

uint64_t EstimatedLeverageRatio::warmup_period() const { return 1; }

}  // namespace ostrel
