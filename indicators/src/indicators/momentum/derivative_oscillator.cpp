/*
 * Runs the derivative oscillator as a chain: close to Rsi, then Rsi through two Emas in turn, then
 * a signal-length window sum. The result is the twice-smoothed value minus that window's mean.
 */
#include "indicators/momentum/derivative_oscillator.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<DerivativeOscillator, IndicatorError> DerivativeOscillator::create(uint64_t r, uint64_t e1,
                                                                          uint64_t e2, uint64_t g) {
  if (auto error = check_window_lengths({r, e1, e2, g})) return *error;
  return DerivativeOscillator(r, e1, e2, g);
}

std::optional<double> DerivativeOscillator::push(double close) {
  const std::optional<double> rsi = rsi_.push(close);
  if (!rsi) return std::nullopt;
  const std::optional<double> once = first_.push(*rsi);
  // A non-finite smoothed value stops the chain for this bar, so it never enters the next stage or
  // the signal window.
  if (!once || !std::isfinite(*once)) return std::nullopt;
  const std::optional<double> twice = second_.push(*once);
  if (!twice || !std::isfinite(*twice)) return std::nullopt;
  signal_.push(*twice);
  const std::optional<double> signal = signal_.mean();
  if (!signal) return std::nullopt;
  return *twice - *signal;
}

uint64_t DerivativeOscillator::warmup_period() const { return warmup_; }

}  // namespace ostrel
