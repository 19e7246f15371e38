/*
 * Keeps n + 1 open interests and answers the percentage change from the oldest to the newest.
 */
#include "indicators/derivatives/open_interest_momentum.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<OpenInterestMomentum, IndicatorError> OpenInterestMomentum::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return OpenInterestMomentum(n);
}

std::optional<double> OpenInterestMomentum::push(const ValidDerivativesTick& tick) {
  window_.push(tick.open_interest);
  if (!window_.full()) return std::nullopt;
  const double older = window_.oldest();
  // An oldest value that is 0, negative or NaN fails this test and answers 0 instead of dividing.
  if (!(older > 0.0)) return 0.0;
  // For example, open interest going from 200 to 250 gives 25.
  return 100.0 * (tick.open_interest - older) / older;
}

uint64_t OpenInterestMomentum::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
