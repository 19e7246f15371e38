/*
 * Each close enters a window of n + 1 closes; the squared n-bar change q feeds an Ema variance
 * estimate v, 1 − exp(−q/2v) maps q into [0, 1), and an Ema(m) smooths that.
 */
#include "indicators/momentum/wave_pm.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<WavePm, IndicatorError> WavePm::create(uint64_t n, uint64_t m) {
  if (auto error = check_window_lengths({n, m})) return *error;
  return WavePm(n, m);
}

std::optional<double> WavePm::push(double close) {
  closes_.push(close);
  if (!closes_.full()) return std::nullopt;
  const double change = close - closes_.oldest();
  const double q = change * change;
  const std::optional<double> v = variance_.push(q);
  if (!v) return std::nullopt;
  // A zero variance gives p = 0 instead of a division by zero.
  const double p = *v > 0.0 ? 1.0 - std::exp(-(q / (2.0 * *v))) : 0.0;
  return power_.push(p);
}

uint64_t WavePm::warmup_period() const { return warmup_; }

}  // namespace ostrel
