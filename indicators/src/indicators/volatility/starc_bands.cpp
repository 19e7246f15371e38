/*
 * Centres bands on a simple moving average of the close and offsets them by k times the Atr. Both
 * stages take every candle, and output starts only when both have values.
 */
#include "indicators/volatility/starc_bands.hpp"

#include "indicators/volatility/band_support.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<StarcBands, IndicatorError> StarcBands::create(uint64_t sma, uint64_t atr,
                                                      double multiplier) {
  if (auto error = check_window_lengths({sma, atr})) return *error;
  if (auto error = check_band_multiplier(multiplier)) return *error;
  return StarcBands(sma, atr, multiplier);
}

std::optional<double> StarcBands::push(const Candle& candle) {
  // Both stages are pushed before the readiness check, so neither misses a bar while the other
  // warms up.
  sma_.push(candle.close);
  const std::optional<double> atr = atr_.push(candle);
  const std::optional<double> middle = sma_.mean();
  if (!middle || !atr) return std::nullopt;
  // e.g. middle 100, Atr 3 and k 2 give bands 106 and 94.
  return components_.set({*middle + *atr * k_, *middle, *middle - *atr * k_});
}

std::span<const NamedOutput> StarcBands::outputs() const { return components_.view(); }

uint64_t StarcBands::warmup_period() const { return warmup_; }

}  // namespace ostrel
