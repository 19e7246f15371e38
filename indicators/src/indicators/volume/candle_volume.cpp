/*
 * Returns per bar a body, close − open, and a width. The width is the bar's volume over the mean
 * volume of the last n bars, or 0 when that mean is not positive. It returns nothing while the
 * window gives no mean.
 */
#include "indicators/volume/candle_volume.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<CandleVolume, IndicatorError> CandleVolume::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return CandleVolume(n);
}

std::optional<double> CandleVolume::push(const Candle& candle) {
  volume_.push(candle.volume);
  const std::optional<double> mean = volume_.mean();
  if (!mean) return std::nullopt;
  const double width = *mean > 0.0 ? candle.volume / *mean : 0.0;
  return components_.set({candle.close - candle.open, width});
}

std::span<const NamedOutput> CandleVolume::outputs() const { return components_.view(); }

uint64_t CandleVolume::warmup_period() const { return volume_.window().capacity(); }

}  // namespace ostrel
