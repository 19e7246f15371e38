/*
 * Computes the intraday momentum index. Each candle's body goes to a gains window or a losses
 * window, and once n candles are in, the result is the gains' share of the total.
 */
#include "indicators/momentum/intraday_momentum_index.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<IntradayMomentumIndex, IndicatorError> IntradayMomentumIndex::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return IntradayMomentumIndex(n);
}

std::optional<double> IntradayMomentumIndex::push(const Candle& candle) {
  const double up = candle.close - candle.open;
  const double down = candle.open - candle.close;
  gains_.push(up > 0.0 ? up : 0.0);
  losses_.push(down > 0.0 ? down : 0.0);
  if (!gains_.full()) return std::nullopt;
  const double total = gains_.sum() + losses_.sum();
  // A window of bodiless candles gives a zero total, so 50 is returned instead of dividing by
  // zero.
  if (total == 0.0) return 50.0;
  // Gains 6 and losses 2 give 75.
  return 100.0 * gains_.sum() / total;
}

uint64_t IntradayMomentumIndex::warmup_period() const { return gains_.window().capacity(); }

}  // namespace ostrel
