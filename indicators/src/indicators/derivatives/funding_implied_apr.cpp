/*
 * Scales each tick's funding rate by a fixed number of funding intervals per year, which create
 * checks once.
 */
#include "indicators/derivatives/funding_implied_apr.hpp"

#include <cmath>

namespace ostrel {

Result<FundingImpliedApr, IndicatorError> FundingImpliedApr::create(double intervals_per_year) {
  // The negated test also rejects NaN, because NaN fails every comparison; for example, 1095
  // passes, while 0 or infinity is refused.
  if (!(std::isfinite(intervals_per_year) && intervals_per_year > 0.0)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "intervals_per_year must be finite and positive"};
  }
  return FundingImpliedApr(intervals_per_year);
}

std::optional<double> FundingImpliedApr::push(const ValidDerivativesTick& tick) {
  // For example, a rate of 0.0001 times 1095 intervals gives 0.1095.
  return tick.funding_rate * multiplier_;
}

uint64_t FundingImpliedApr::warmup_period() const { return 1; }

}  // namespace ostrel
