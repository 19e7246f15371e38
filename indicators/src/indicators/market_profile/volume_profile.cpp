/*
 * Builds the volume profile of the last n candles on each push once the window is full and
 * publishes the low and high of the range it spans.
 */
#include "indicators/market_profile/volume_profile.hpp"

namespace ostrel {

Result<VolumeProfile, IndicatorError> VolumeProfile::create(uint64_t n, uint64_t bins) {
  if (auto error = PriceProfile::check_lengths(n, bins)) return *error;
  return VolumeProfile(n, bins);
}

std::optional<double> VolumeProfile::push(const Candle& candle) {
  window_.push(candle);
  if (!window_.full()) return std::nullopt;
  profile_.build_volume(window_);
  // Published first, the low is the value the push returns, as the summary says.
  return components_.set({profile_.lo(), profile_.hi()});
}

std::span<const NamedOutput> VolumeProfile::outputs() const { return components_.view(); }

uint64_t VolumeProfile::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
