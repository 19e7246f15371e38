/*
 * Builds the accelerator oscillator. create checks the three lengths. push sends each candle
 * through the awesome-oscillator core, then into a signal-length window over the core's outputs,
 * and answers the core value minus that window's mean.
 */
#include "indicators/momentum/accelerator_oscillator.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<AcceleratorOscillator, IndicatorError> AcceleratorOscillator::create(uint64_t fast,
                                                                            uint64_t slow,
                                                                            uint64_t signal) {
  if (auto error = check_window_lengths({fast, slow, signal})) return *error;
  return AcceleratorOscillator(fast, slow, signal);
}

std::optional<double> AcceleratorOscillator::push(const Candle& candle) {
  const std::optional<double> ao = core_.push(candle);
  if (!ao) return std::nullopt;
  // Only real core values enter signal_, so its window counts oscillator outputs and never early
  // bars.
  signal_.push(*ao);
  const std::optional<double> signal = signal_.mean();
  if (!signal) return std::nullopt;
  return *ao - *signal;
}

uint64_t AcceleratorOscillator::warmup_period() const { return warmup_; }

}  // namespace ostrel
