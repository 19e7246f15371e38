/*
 * Projects the next bar's high and low from a single candle, keeping no state between pushes, and
 * publishes both values through components_.
 */
#include "indicators/demark/td_range_projection.hpp"

namespace ostrel {

Result<TdRangeProjection, IndicatorError> TdRangeProjection::create() {
  return TdRangeProjection();
}

std::optional<double> TdRangeProjection::push(const Candle& candle) {
  double x;
  if (candle.close > candle.open) {
    x = 2.0 * candle.high + candle.low + candle.close;
  } else if (candle.close < candle.open) {
    x = candle.high + 2.0 * candle.low + candle.close;
  } else {
    x = candle.high + candle.low + 2.0 * candle.close;
  }
  const double half = x / 2.0;
  // For example, an up bar with open 10, close 12, high 13 and low 9 gives x = 26 + 9 + 12 = 47
  // and half 23.5, so the high is 23.5 - 9 = 14.5 and the low is 23.5 - 13 = 10.5.
  return components_.set({half - candle.low, half - candle.high});
}

std::span<const NamedOutput> TdRangeProjection::outputs() const { return components_.view(); }

uint64_t TdRangeProjection::warmup_period() const { return 1; }

}  // namespace ostrel
