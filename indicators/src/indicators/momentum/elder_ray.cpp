/*
 * Computes Elder ray per candle: once the Ema of the close is ready, bull power is high minus it
 * and bear power is low minus it.
 */
#include "indicators/momentum/elder_ray.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ElderRay, IndicatorError> ElderRay::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return ElderRay(n);
}

std::optional<double> ElderRay::push(const Candle& candle) {
  const std::optional<double> ema = ema_.push(candle.close);
  if (!ema) return std::nullopt;
  // High 105, low 98 and Ema 100 give 5 and −2.
  return components_.set({candle.high - *ema, candle.low - *ema});
}

std::span<const NamedOutput> ElderRay::outputs() const { return components_.view(); }

uint64_t ElderRay::warmup_period() const { return n_; }

}  // namespace ostrel
