/*
 * Keeps window sums of typical price times volume and of volume over the last n bars, and returns
 * their ratio.
 */
#include "indicators/volume/rolling_vwap.hpp"

#include "indicators/volume/volume_bar.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<RollingVwap, IndicatorError> RollingVwap::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return RollingVwap(n);
}

std::optional<double> RollingVwap::push(const Candle& candle) {
  weighted_.push(volume::typical_price(candle) * candle.volume);
  volume_.push(candle.volume);
  // No value until n bars are held, or while those bars carry no volume.
  if (!volume_.full() || volume_.sum() == 0.0) return std::nullopt;
  return weighted_.sum() / volume_.sum();
}

uint64_t RollingVwap::warmup_period() const { return volume_.window().capacity(); }

}  // namespace ostrel
