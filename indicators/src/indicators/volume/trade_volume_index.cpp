/*
 * Accumulates each bar's volume, signed by the direction of the last close move larger than
 * min_tick. The first bar only stores its close.
 */
#include "indicators/volume/trade_volume_index.hpp"

#include <cmath>

namespace ostrel {

Result<TradeVolumeIndex, IndicatorError> TradeVolumeIndex::create(double min_tick) {
  if (!std::isfinite(min_tick) || min_tick < 0.0) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "trade volume index min_tick must be finite and non-negative"};
  }
  return TradeVolumeIndex(min_tick);
}

std::optional<double> TradeVolumeIndex::push(const Candle& candle) {
  const bool had_previous = has_previous_;
  const double change = candle.close - previous_close_;
  previous_close_ = candle.close;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  // A move within min_tick keeps the previous direction. Before any larger move, direction_ is 0,
  // so volume adds nothing.
  if (change > min_tick_)
    direction_ = 1.0;
  else if (change < -min_tick_)
    direction_ = -1.0;
  index_ = index_ + candle.volume * direction_;
  return index_;
}

uint64_t TradeVolumeIndex::warmup_period() const { return 2; }

}  // namespace ostrel
