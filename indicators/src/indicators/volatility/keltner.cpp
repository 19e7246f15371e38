/*
 * Combines an Ema of the close with an Atr stage, both fed on every candle. Once both report, it
 * sets bands k Atrs either side.
 */
#include "indicators/volatility/keltner.hpp"

#include "indicators/volatility/band_support.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<Keltner, IndicatorError> Keltner::create(uint64_t ema, uint64_t atr, double multiplier) {
  if (auto error = check_window_lengths({ema, atr})) return *error;
  if (auto error = check_band_multiplier(multiplier)) return *error;
  return Keltner(ema, atr, multiplier);
}

std::optional<double> Keltner::push(const Candle& candle) {
  // Both stages advance on every call before the check, so neither falls behind while the other
  // warms up.
  const std::optional<double> middle = ema_.push(candle.close);
  const std::optional<double> atr = atr_.push(candle);
  if (!middle || !atr) return std::nullopt;
  return components_.set({*middle + k_ * *atr, *middle, *middle - k_ * *atr});
}

std::span<const NamedOutput> Keltner::outputs() const { return components_.view(); }

uint64_t Keltner::warmup_period() const { return warmup_; }

}  // namespace ostrel
