/*
 * Divides each bar's range by its volume and keeps no state; a bar with zero volume yields no
 * value.
 */
#include "indicators/volume/market_facilitation_index.hpp"

namespace ostrel {

Result<MarketFacilitationIndex, IndicatorError> MarketFacilitationIndex::create() {
  return MarketFacilitationIndex();
}

std::optional<double> MarketFacilitationIndex::push(const Candle& candle) {
  if (candle.volume == 0.0) return std::nullopt;
  return (candle.high - candle.low) / candle.volume;
}

uint64_t MarketFacilitationIndex::warmup_period() const { return 1; }

}  // namespace ostrel
