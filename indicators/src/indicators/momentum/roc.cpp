/*
 * Gives the percent change of the close against the oldest value in the window, with nothing until
 * the window is full.
 */
#include "indicators/momentum/roc.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Roc, IndicatorError> Roc::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Roc(n);
}

std::optional<double> Roc::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  const double oldest = window_.oldest();
  // A zero base would divide by zero, so 0 is returned.
  if (oldest == 0.0) return 0.0;
  return (close - oldest) / oldest * 100.0;
}

uint64_t Roc::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
