/*
 * Builds the accumulation/distribution line bar by bar and returns its fast minus its slow
 * exponential average once both averages yield.
 */
#include "indicators/volume/chaikin_oscillator.hpp"

#include <cmath>

#include "indicators/volume/volume_bar.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<ChaikinOscillator, IndicatorError> ChaikinOscillator::create(uint64_t fast, uint64_t slow) {
  if (auto error = check_window_lengths({fast, slow})) return *error;
  if (auto error = require(fast < slow, "Chaikin Oscillator needs fast < slow")) return *error;
  return ChaikinOscillator(fast, slow);
}

// Both smoothers receive the same finite line values, so they stay aligned bar for bar.
std::optional<double> ChaikinOscillator::push(const Candle& candle) {
  line_ = line_ + candle.volume * volume::money_flow_multiplier(candle);
  if (!std::isfinite(line_)) return std::nullopt;
  const std::optional<double> fast = fast_.push(line_);
  const std::optional<double> slow = slow_.push(line_);
  if (!fast || !slow) return std::nullopt;
  return *fast - *slow;
}

uint64_t ChaikinOscillator::warmup_period() const { return slow_n_; }

}  // namespace ostrel
