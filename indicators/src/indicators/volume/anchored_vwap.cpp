/*
 * Accumulates typical price times volume, and volume, from the first bar and returns their ratio.
 * It returns nothing while total volume is exactly zero.
 */
#include "indicators/volume/anchored_vwap.hpp"

#include "indicators/volume/volume_bar.hpp"

namespace ostrel {

Result<AnchoredVwap, IndicatorError> AnchoredVwap::create() { return AnchoredVwap(); }

std::optional<double> AnchoredVwap::push(const Candle& candle) {
  weighted_ = weighted_ + volume::typical_price(candle) * candle.volume;
  volume_ = volume_ + candle.volume;
  if (volume_ == 0.0) return std::nullopt;
  return weighted_ / volume_;
}

uint64_t AnchoredVwap::warmup_period() const { return 1; }

}  // namespace ostrel
