/*
 * Builds a channel around the rolling mean close, offset by k times the span between the rolling
 * highest high and lowest low over n bars.
 */
#include "indicators/volatility/hurst_channel.hpp"

#include "indicators/volatility/band_support.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<HurstChannel, IndicatorError> HurstChannel::create(uint64_t n, double multiplier) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = check_band_multiplier(multiplier)) return *error;
  return HurstChannel(n, multiplier);
}

std::optional<double> HurstChannel::push(const Candle& candle) {
  // The extremes are pushed first, so value() reflects this candle.
  highest_.push(candle.high);
  lowest_.push(candle.low);
  closes_.push(candle.close);
  const std::optional<double> m = closes_.mean();
  if (!m) return std::nullopt;
  // With k 0.5, high 12 and low 8, the offset is 2.
  const double offset = k_ * (highest_.value() - lowest_.value());
  return components_.set({*m + offset, *m, *m - offset});
}

std::span<const NamedOutput> HurstChannel::outputs() const { return components_.view(); }

uint64_t HurstChannel::warmup_period() const { return closes_.window().capacity(); }

}  // namespace ostrel
