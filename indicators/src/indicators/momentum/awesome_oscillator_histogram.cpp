/*
 * Runs the awesome-oscillator histogram. Each candle feeds the core, and the core's outputs fill a
 * window of signal + 1 values. Once the window is full, the newest value minus the one signal bars
 * earlier is returned.
 */
#include "indicators/momentum/awesome_oscillator_histogram.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<AwesomeOscillatorHistogram, IndicatorError> AwesomeOscillatorHistogram::create(
    uint64_t fast, uint64_t slow, uint64_t signal) {
  if (auto error = check_window_lengths({fast, slow, signal})) return *error;
  if (auto error = require(fast < slow,
                           "AwesomeOscillatorHistogram fast must be strictly less than slow")) {
    return *error;
  }
  return AwesomeOscillatorHistogram(fast, slow, signal);
}

std::optional<double> AwesomeOscillatorHistogram::push(const Candle& candle) {
  const std::optional<double> ao = core_.push(candle);
  if (!ao) return std::nullopt;
  recent_.push(*ao);
  // With signal 5 the window holds 6 values, so oldest() is exactly 5 bars back.
  if (!recent_.full()) return std::nullopt;
  return *ao - recent_.oldest();
}

uint64_t AwesomeOscillatorHistogram::warmup_period() const { return warmup_; }

}  // namespace ostrel
