/*
 * Subtracts the 13-bar simple average of the Williams accumulation line from the line itself. A
 * bar the line refuses reaches neither the average nor the output.
 */
#include "indicators/volume/ad_oscillator.hpp"

namespace ostrel {

Result<AdOscillator, IndicatorError> AdOscillator::create() { return AdOscillator(); }

std::optional<double> AdOscillator::push(const Candle& candle) {
  if (!line_.push(candle)) return std::nullopt;
  average_.push(line_.value());
  const std::optional<double> mean = average_.mean();
  if (!mean) return std::nullopt;
  return line_.value() - *mean;
}

uint64_t AdOscillator::warmup_period() const { return kAverageLength + 1; }

}  // namespace ostrel
