/*
 * Builds the time-at-price profile of the last n candles once the window is full and publishes the
 * price range it spans.
 */
#include "indicators/market_profile/tpo_profile.hpp"

namespace ostrel {

Result<TpoProfile, IndicatorError> TpoProfile::create(uint64_t n, uint64_t bins) {
  if (auto error = PriceProfile::check_lengths(n, bins)) return *error;
  return TpoProfile(n, bins);
}

std::optional<double> TpoProfile::push(const Candle& candle) {
  window_.push(candle);
  if (!window_.full()) return std::nullopt;
  profile_.build_tpo(window_);
  // Only the lowest low and highest high of the window are published, not the counts themselves.
  return components_.set({profile_.lo(), profile_.hi()});
}

std::span<const NamedOutput> TpoProfile::outputs() const { return components_.view(); }

uint64_t TpoProfile::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
