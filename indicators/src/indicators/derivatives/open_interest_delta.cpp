/*
 * Answers each tick's open interest minus the previous tick's, keeping only the last value.
 */
#include "indicators/derivatives/open_interest_delta.hpp"

namespace ostrel {

Result<OpenInterestDelta, IndicatorError> OpenInterestDelta::create() { return OpenInterestDelta(); }

std::optional<double> OpenInterestDelta::push(const ValidDerivativesTick& tick) {
  // The old value is copied before it is overwritten, so the first tick is stored but answers
  // nothing.
  const std::optional<double> previous = previous_;
  previous_ = tick.open_interest;
  if (!previous) return std::nullopt;
  return tick.open_interest - *previous;
}

uint64_t OpenInterestDelta::warmup_period() const { return 2; }

}  // namespace ostrel
