/*
 * Builds Apo. create checks both lengths and requires fast < slow, so equal lengths are refused.
 * push returns fast minus slow for each close.
 */
#include "indicators/momentum/apo.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Apo, IndicatorError> Apo::create(uint64_t fast, uint64_t slow) {
  if (auto error = check_window_lengths({fast, slow})) return *error;
  if (auto error = require(fast < slow, "APO fast period must be strictly less than slow")) {
    return *error;
  }
  return Apo(fast, slow);
}

std::optional<double> Apo::push(double close) {
  const std::optional<double> fast = fast_.push(close);
  // Both stages get every close before the test below, so neither falls behind while the other
  // warms up.
  const std::optional<double> slow = slow_.push(close);
  if (!fast || !slow) return std::nullopt;
  return *fast - *slow;
}

uint64_t Apo::warmup_period() const { return slow_length_; }

}  // namespace ostrel
