/*
 * Gives the close over the close n bars ago, using a window of n + 1 values. For example, 50 then
 * 55 give 1.1.
 */
#include "indicators/momentum/rocr.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Rocr, IndicatorError> Rocr::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Rocr(n);
}

std::optional<double> Rocr::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  const double oldest = window_.oldest();
  // A zero base would divide by zero, so 0 is returned.
  if (oldest == 0.0) return 0.0;
  return close / oldest;
}

uint64_t Rocr::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
