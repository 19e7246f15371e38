/*
 * Accumulates open interest times mark price, and open interest alone, from the first tick on.
 */
#include "indicators/derivatives/oi_weighted.hpp"

namespace ostrel {

Result<OIWeighted, IndicatorError> OIWeighted::create() { return OIWeighted(); }

std::optional<double> OIWeighted::push(const ValidDerivativesTick& tick) {
  weighted_ += tick.open_interest * tick.mark_price;
  weights_ += tick.open_interest;
  // For example, OI 2 at price 10 and then OI 3 at price 20 gives (20 + 60) / 5 = 16.
  return weighted_ / weights_;
}

uint64_t OIWeighted::warmup_period() const { return 1; }

}  // namespace ostrel
