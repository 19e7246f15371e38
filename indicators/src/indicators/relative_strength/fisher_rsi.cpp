/*
 * Maps each Rsi value from [0, 100] onto [−1, 1] and applies the Fisher transform,
 * 0.5·ln((1+v)/(1−v)).
 */
#include "indicators/relative_strength/fisher_rsi.hpp"

#include <cmath>

#include "indicators/relative_strength/limit_range.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<FisherRsi, IndicatorError> FisherRsi::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return FisherRsi(n);
}

std::optional<double> FisherRsi::push(double close) {
  const std::optional<double> rsi = rsi_.push(close);
  if (!rsi) return std::nullopt;
  // Clamping to ±0.999 keeps the logarithm finite at an Rsi of 0 or 100, which caps the output
  // near ±3.8.
  const double v = limit_to_range((*rsi - 50.0) / 50.0, -0.999, 0.999);
  return 0.5 * std::log((1.0 + v) / (1.0 - v));
}

uint64_t FisherRsi::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
