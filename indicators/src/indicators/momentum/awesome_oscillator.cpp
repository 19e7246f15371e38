/*
 * Checks the awesome oscillator's lengths and requires fast strictly below slow. Reports slow, the
 * longer midpoint window, as the warmup.
 */
#include "indicators/momentum/awesome_oscillator.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<AwesomeOscillator, IndicatorError> AwesomeOscillator::create(uint64_t fast, uint64_t slow) {
  if (auto error = check_window_lengths({fast, slow})) return *error;
  if (auto error = require(fast < slow, "AO fast period must be strictly less than slow")) {
    return *error;
  }
  return AwesomeOscillator(fast, slow);
}

uint64_t AwesomeOscillator::warmup_period() const { return slow_length_; }

}  // namespace ostrel
