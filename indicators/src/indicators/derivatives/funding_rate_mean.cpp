/*
 * Averages funding rates over a WindowSum of the last n ticks.
 */
#include "indicators/derivatives/funding_rate_mean.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<FundingRateMean, IndicatorError> FundingRateMean::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return FundingRateMean(n);
}

std::optional<double> FundingRateMean::push(const ValidDerivativesTick& tick) {
  sum_.push(tick.funding_rate);
  // The return value is whatever WindowSum::mean() gives, so any warm-up behaviour comes from
  // WindowSum.
  return sum_.mean();
}

uint64_t FundingRateMean::warmup_period() const { return sum_.window().capacity(); }

}  // namespace ostrel
