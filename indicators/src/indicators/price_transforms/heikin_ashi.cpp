/*
 * Feeds each candle through HeikinAshiCandles and publishes its four values as components; push
 * answers from the first bar.
 */
#include "indicators/price_transforms/heikin_ashi.hpp"

namespace ostrel {

Result<HeikinAshi, IndicatorError> HeikinAshi::create() { return HeikinAshi(); }

std::optional<double> HeikinAshi::push(const Candle& candle) {
  return components_.set(candles_.push(candle.open, candle.high, candle.low, candle.close));
}

std::span<const NamedOutput> HeikinAshi::outputs() const { return components_.view(); }

uint64_t HeikinAshi::warmup_period() const { return 1; }

}  // namespace ostrel
