/*
 * Keeps running sums of volume·typical price and of volume from the first bar; their ratio is the
 * value.
 */
#include "indicators/volume/vwap.hpp"

#include "indicators/volume/volume_bar.hpp"

namespace ostrel {

Result<Vwap, IndicatorError> Vwap::create() { return Vwap(); }

std::optional<double> Vwap::push(const Candle& candle) {
  weighted_ = weighted_ + candle.volume * volume::typical_price(candle);
  volume_ = volume_ + candle.volume;
  // Volumes reaching here are non-negative, so this holds only while every bar so far traded
  // nothing.
  if (volume_ == 0.0) return std::nullopt;
  return weighted_ / volume_;
}

uint64_t Vwap::warmup_period() const { return 1; }

}  // namespace ostrel
