/*
 * Pushes each volume into a fast and a slow window sum and returns how far the fast mean exceeds
 * the slow one, in percent.
 */
#include "indicators/volume/volume_oscillator.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<VolumeOscillator, IndicatorError> VolumeOscillator::create(uint64_t fast, uint64_t slow) {
  if (auto error = check_window_lengths({fast, slow})) return *error;
  if (auto error = require(fast < slow, "VolumeOscillator needs fast < slow")) return *error;
  return VolumeOscillator(fast, slow);
}

std::optional<double> VolumeOscillator::push(const Candle& candle) {
  fast_.push(candle.volume);
  slow_.push(candle.volume);
  const std::optional<double> fast = fast_.mean();
  const std::optional<double> slow = slow_.mean();
  if (!fast || !slow) return std::nullopt;
  // A zero slow mean returns 0.
  if (*slow == 0.0) return 0.0;
  // Example: a fast mean of 150 against a slow mean of 100 gives 50.
  return (*fast - *slow) * 100.0 / *slow;
}

uint64_t VolumeOscillator::warmup_period() const { return slow_.window().capacity(); }

}  // namespace ostrel
