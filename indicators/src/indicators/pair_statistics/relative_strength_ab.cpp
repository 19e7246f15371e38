#include "indicators/pair_statistics/relative_strength_ab.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<RelativeStrengthAB, IndicatorError> RelativeStrengthAB::create(uint64_t ma, uint64_t rsi) {
  if (auto error = check_window_length(ma)) return *error;
  if (auto error = check_window_length(rsi)) return *error;
  return RelativeStrengthAB(ma, rsi);
}

std::optional<double> RelativeStrengthAB::push(double x, double y) {
  if (!(y > 0.0)) return std::nullopt;  // the ratio needs a positive reference
  const double ratio = x / y;
  // A ratio beyond the double range would stay in the RSI's averages for good.
  if (!std::isfinite(ratio)) return std::nullopt;
  average_.push(ratio);
  const std::optional<double> strength = rsi_.push(ratio);
  const std::optional<double> average = average_.mean();
  if (!average || !strength) return std::nullopt;
  return components_.set({ratio, *average, *strength});
}

std::span<const NamedOutput> RelativeStrengthAB::outputs() const { return components_.view(); }

uint64_t RelativeStrengthAB::warmup_period() const { return warmup_; }

}  // namespace ostrel
