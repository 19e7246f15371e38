/*
 * Scores each funding rate against the mean and population deviation of a MomentWindow of the last
 * n rates.
 */
#include "indicators/derivatives/funding_rate_z_score.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<FundingRateZScore, IndicatorError> FundingRateZScore::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return FundingRateZScore(n);
}

std::optional<double> FundingRateZScore::push(const ValidDerivativesTick& tick) {
  // The current rate enters the window before the statistics are read, so it counts toward its own
  // mean and deviation.
  moments_.push(tick.funding_rate);
  const std::optional<double> sd = moments_.stddev();
  if (!sd) return std::nullopt;
  if (*sd == 0.0) return 0.0;
  // For example, a mean of 0.0002 with deviation 0.0001 and a current rate of 0.0004 gives 2.
  return (tick.funding_rate - *moments_.mean()) / *sd;
}

uint64_t FundingRateZScore::warmup_period() const { return moments_.window().capacity(); }

}  // namespace ostrel
