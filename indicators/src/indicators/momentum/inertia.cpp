/*
 * Feeds each close to the relative volatility core and, once that core yields values, returns what
 * a least-squares window over its last m results gives.
 */
#include "indicators/momentum/inertia.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Inertia, IndicatorError> Inertia::create(uint64_t n, uint64_t m) {
  if (auto error = check_window_lengths({n, m})) return *error;
  // A line needs at least two points, so m below 2 is rejected.
  if (auto error = require(m >= 2, "linear regression needs period >= 2")) return *error;
  return Inertia(n, m);
}

std::optional<double> Inertia::push(const Candle& candle) {
  const std::optional<double> rv = volatility_.push(candle.close);
  if (!rv) return std::nullopt;
  line_.push(*rv);
  return line_.linear_regression();
}

uint64_t Inertia::warmup_period() const { return warmup_; }

}  // namespace ostrel
