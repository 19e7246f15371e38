/*
 * Reports count / n, the elapsed fraction of an n-candle holding period. The candle's contents are
 * ignored.
 */
#include "indicators/trailing_stops/time_based_stop.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<TimeBasedStop, IndicatorError> TimeBasedStop::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return TimeBasedStop(n);
}

std::optional<double> TimeBasedStop::push(const Candle&) {
  // The count stops at n, so with n = 4 the outputs are 0.25, 0.5, 0.75, 1, 1 and so on.
  if (count_ < n_) ++count_;
  return static_cast<double>(count_) / static_cast<double>(n_);
}

uint64_t TimeBasedStop::warmup_period() const { return 1; }

}  // namespace ostrel
