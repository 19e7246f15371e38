/*
 * Gives the close over the oldest close in the window, times 100. For example, an oldest of 50 and
 * a close of 55 give 110.
 */
#include "indicators/momentum/rocr100.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Rocr100, IndicatorError> Rocr100::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Rocr100(n);
}

std::optional<double> Rocr100::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  const double oldest = window_.oldest();
  // A zero base would divide by zero, so 0 is returned.
  if (oldest == 0.0) return 0.0;
  return close / oldest * 100.0;
}

uint64_t Rocr100::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
