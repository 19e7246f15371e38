/*
 * Gives the fractional change against the oldest close in the window. For example, an oldest of 50
 * and a close of 55 give 0.1.
 */
#include "indicators/momentum/rocp.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Rocp, IndicatorError> Rocp::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Rocp(n);
}

std::optional<double> Rocp::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  const double oldest = window_.oldest();
  // A zero base would divide by zero, so 0 is returned.
  if (oldest == 0.0) return 0.0;
  return (close - oldest) / oldest;
}

uint64_t Rocp::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
