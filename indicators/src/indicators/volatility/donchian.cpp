/*
 * Tracks the channel by pushing each candle's high and low into two equal-length windows. Once
 * they are full, it scans them for the extremes and their midpoint.
 */
#include "indicators/volatility/donchian.hpp"

#include "kernels/window_extremes.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<Donchian, IndicatorError> Donchian::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Donchian(n);
}

std::optional<double> Donchian::push(const Candle& candle) {
  highs_.push(candle.high);
  lows_.push(candle.low);
  // Both windows share n and are pushed together, so checking highs_ alone is enough.
  if (!highs_.full()) return std::nullopt;
  // Full scans of the window, as the channel is defined.
  const double upper = window_max(highs_);
  const double lower = window_min(lows_);
  return components_.set({upper, midpoint(upper, lower), lower});
}

std::span<const NamedOutput> Donchian::outputs() const { return components_.view(); }

uint64_t Donchian::warmup_period() const { return highs_.capacity(); }

}  // namespace ostrel
