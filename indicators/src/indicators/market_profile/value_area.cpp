/*
 * Builds the volume profile of the last n candles once the window is full and publishes the point
 * of control's bin centre and the value area's outer bin edges.
 */
#include "indicators/market_profile/value_area.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ValueArea, IndicatorError> ValueArea::create(uint64_t n, uint64_t bins,
                                                    double value_area_pct) {
  if (auto error = PriceProfile::check_lengths(n, bins)) return *error;
  if (auto error = require(value_area_pct > 0.0 && value_area_pct <= 1.0,
                           "value_area_pct must be in (0, 1]")) {
    return *error;
  }
  return ValueArea(n, bins, value_area_pct);
}

std::optional<double> ValueArea::push(const Candle& candle) {
  window_.push(candle);
  if (!window_.full()) return std::nullopt;
  profile_.build_volume(window_);
  // With no usable width there are no bins to grow, so all three outputs collapse to the lowest
  // price.
  if (profile_.degenerate()) {
    const double lo = profile_.lo();
    return components_.set({lo, lo, lo});
  }
  const PriceProfile::Area area = profile_.value_area(p_);
  // The high is the lower edge of the bin after the area's top bin, the low the lower edge of its
  // bottom bin; with lo 100, width 2 and bins 3–5, val is 106 and vah 112.
  return components_.set(
      {profile_.centre(area.poc), profile_.edge(area.high + 1), profile_.edge(area.low)});
}

std::span<const NamedOutput> ValueArea::outputs() const { return components_.view(); }

uint64_t ValueArea::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
