/*
 * The AtrStage supplies the average true range. Once it has a value, the upper and lower bands sit
 * k_ times that value above and below the close, and the close itself is the middle band.
 */
#include "indicators/volatility/atr_bands.hpp"

#include "indicators/volatility/band_support.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<AtrBands, IndicatorError> AtrBands::create(uint64_t n, double multiplier) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = check_band_multiplier(multiplier)) return *error;
  return AtrBands(n, multiplier);
}

std::optional<double> AtrBands::push(const Candle& candle) {
  const std::optional<double> atr = atr_.push(candle);
  if (!atr) return std::nullopt;
  const double c = candle.close;
  // Example: close 100, ATR 2 and k_ 1.5 give 103, 100 and 97.
  return components_.set({c + *atr * k_, c, c - *atr * k_});
}

std::span<const NamedOutput> AtrBands::outputs() const { return components_.view(); }

uint64_t AtrBands::warmup_period() const { return atr_.length(); }

}  // namespace ostrel
