/*
 * Returns per bar a height, high − low, and a width, the bar's volume over the mean volume of the
 * last n bars. The width is 0 when that mean is not positive, and nothing is returned while the
 * window gives no mean.
 */
#include "indicators/volume/equivolume.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Equivolume, IndicatorError> Equivolume::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Equivolume(n);
}

std::optional<double> Equivolume::push(const Candle& candle) {
  volume_.push(candle.volume);
  const std::optional<double> mean = volume_.mean();
  if (!mean) return std::nullopt;
  const double width = *mean > 0.0 ? candle.volume / *mean : 0.0;
  return components_.set({candle.high - candle.low, width});
}

std::span<const NamedOutput> Equivolume::outputs() const { return components_.view(); }

uint64_t Equivolume::warmup_period() const { return volume_.window().capacity(); }

}  // namespace ostrel
