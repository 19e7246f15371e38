/*
 * Checks its three parameters. On each candle it refills a window of the last n candles; once the
 * window is full, it rebuilds the volume profile from the whole window and reports the point of
 * control and the value-area bounds at bin centres.
 */
#include "indicators/market_profile/composite_profile.hpp"

namespace ostrel {

Result<CompositeProfile, IndicatorError> CompositeProfile::create(uint64_t n, uint64_t bins,
                                                                  double value_area_pct) {
  if (auto error = PriceProfile::check_lengths(n, bins)) return *error;
  // The condition is negated so a NaN fraction, which fails both comparisons, is rejected too.
  if (!(value_area_pct > 0.0 && value_area_pct <= 1.0)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "value_area_pct must be in (0, 1]"};
  }
  return CompositeProfile(n, bins, value_area_pct);
}

std::optional<double> CompositeProfile::push(const Candle& candle) {
  window_.push(candle);
  if (!window_.full()) return std::nullopt;
  profile_.build_volume(window_);
  // A degenerate profile reports lo() for all three outputs instead of a value area.
  if (profile_.degenerate()) {
    const double lo = profile_.lo();
    return components_.set({lo, lo, lo});
  }
  const PriceProfile::Area area = profile_.value_area(p_);
  return components_.set(
      {profile_.centre(area.poc), profile_.centre(area.high), profile_.centre(area.low)});
}

std::span<const NamedOutput> CompositeProfile::outputs() const { return components_.view(); }

uint64_t CompositeProfile::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
