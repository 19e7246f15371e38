/*
 * Trails the close by a percentage of its magnitude, never letting the stop loosen, and flips side
 * when a close crosses it; each push returns the stop.
 */
#include "indicators/trailing_stops/percentage_trailing_stop.hpp"
#include "numeric.hpp"

#include <cmath>

namespace ostrel {

Result<PercentageTrailingStop, IndicatorError> PercentageTrailingStop::create(double percentage) {
  return PercentageTrailingStop(percentage);
}

std::optional<double> PercentageTrailingStop::push(double x) {
  // For example, x = 50 at 10 percent gives d = 5 and a first stop of 45.
  const double d = std::fabs(x) * percentage_ / 100.0;
  if (!started_) {
    started_ = true;
    stop_ = x - d;
  } else if (long_) {
    if (x >= stop_) {
      stop_ = fmax_inline(stop_, x - d);
    } else {
      long_ = false;
      stop_ = x + d;
    }
  } else if (x <= stop_) {
    stop_ = fmin_inline(stop_, x + d);
  } else {
    long_ = true;
    stop_ = x - d;
  }
  return stop_;
}

uint64_t PercentageTrailingStop::warmup_period() const { return 1; }

}  // namespace ostrel
