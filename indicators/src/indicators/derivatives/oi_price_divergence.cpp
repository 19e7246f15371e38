/*
 * Keeps n + 1 (open interest, mark price) pairs and compares the newest pair with the oldest one,
 * which is n ticks back.
 */
#include "indicators/derivatives/oi_price_divergence.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<OIPriceDivergence, IndicatorError> OIPriceDivergence::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return OIPriceDivergence(n);
}

std::optional<double> OIPriceDivergence::push(const ValidDerivativesTick& tick) {
  window_.push(Pair{tick.open_interest, tick.mark_price});
  // The first answer comes on push n + 1.
  if (!window_.full()) return std::nullopt;
  const Pair& old = window_.oldest();
  // An older open interest of 0 counts as no change.
  const double oi_change =
      old.open_interest == 0.0 ? 0.0 : (tick.open_interest - old.open_interest) / old.open_interest;
  const double price_change = (tick.mark_price - old.mark_price) / old.mark_price;
  // For example, open interest going from 100 to 120 is 0.2 and price going from 50 to 55 is 0.1,
  // so the answer is 0.1.
  return oi_change - price_change;
}

uint64_t OIPriceDivergence::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
