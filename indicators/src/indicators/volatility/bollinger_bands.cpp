/*
 * Checks the window length and multiplier with shared helpers, then feeds each close into a moment
 * window and, once it is full, turns the window's mean and deviation into the band outputs.
 */
#include "indicators/volatility/bollinger_bands.hpp"

#include "indicators/volatility/band_support.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<BollingerBands, IndicatorError> BollingerBands::create(uint64_t n, double multiplier) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = check_band_multiplier(multiplier)) return *error;
  return BollingerBands(n, multiplier);
}

std::optional<double> BollingerBands::push(double close) {
  moments_.push(close);
  if (!moments_.full()) return std::nullopt;
  const double mean = *moments_.mean();
  const double sd = *moments_.stddev();
  // With mean 10, sd 2 and k 2, the outputs are 14, 10, 6 and 2.
  return components_.set({mean + k_ * sd, mean, mean - k_ * sd, sd});
}

std::span<const NamedOutput> BollingerBands::outputs() const { return components_.view(); }

uint64_t BollingerBands::warmup_period() const { return moments_.window().capacity(); }

}  // namespace ostrel
