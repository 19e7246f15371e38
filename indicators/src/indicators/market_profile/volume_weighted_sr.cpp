/*
 * Feeds each candle into five rolling windows of the last n candles and, once the volume window is
 * full, hands a (support, resistance) pair to the two-output store, whose result push returns. All
 * five windows fill together, so checking the volume window alone covers them.
 */
#include "indicators/market_profile/volume_weighted_sr.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<VolumeWeightedSr, IndicatorError> VolumeWeightedSr::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return VolumeWeightedSr(n);
}

std::optional<double> VolumeWeightedSr::push(const Candle& candle) {
  high_volume_.push(candle.high * candle.volume);
  low_volume_.push(candle.low * candle.volume);
  volume_.push(candle.volume);
  high_.push(candle.high);
  low_.push(candle.low);
  if (!volume_.full()) return std::nullopt;
  const double volume = volume_.sum();
  if (volume > 0.0) {
    return components_.set({low_volume_.sum() / volume, high_volume_.sum() / volume});
  }
  // A window whose volume sums to 0 would divide by zero, so the unweighted means of the lows and
  // highs stand in.
  return components_.set({*low_.mean(), *high_.mean()});
}

std::span<const NamedOutput> VolumeWeightedSr::outputs() const { return components_.view(); }

uint64_t VolumeWeightedSr::warmup_period() const { return volume_.window().capacity(); }

}  // namespace ostrel
