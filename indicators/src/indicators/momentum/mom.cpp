/*
 * Computes momentum as the newest close minus the oldest close in a window of n, once the window
 * is full.
 */
#include "indicators/momentum/mom.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Mom, IndicatorError> Mom::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Mom(n);
}

std::optional<double> Mom::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  const double oldest = window_.oldest();
  // For n = 3, closes 10, 12 and 15 give 5.
  return close - oldest;
}

uint64_t Mom::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
