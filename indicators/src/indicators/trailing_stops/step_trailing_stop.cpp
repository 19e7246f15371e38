/*
 * Computes a step trailing stop from closes and returns a value on every push. create rejects a
 * step that is not finite and positive. push places the close on a grid of step multiples, moves
 * the stop only toward the close on the current side, and flips the side when the close crosses
 * the stop.
 */
#include "indicators/trailing_stops/step_trailing_stop.hpp"

#include <cmath>

#include "indicators/trailing_stops/stop_support.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<StepTrailingStop, IndicatorError> StepTrailingStop::create(double step) {
  // A zero step would never move and a negative one would run away.
  if (auto error = check_stop_multiplier(step)) return *error;
  return StepTrailingStop(step);
}

std::optional<double> StepTrailingStop::push(double x) {
  const double s = step_;
  // below is the grid point at least one step and less than two steps under x, and above is its
  // mirror over x; with s = 0.5 and x = 10.2, floor(19.4) gives 9.5 and ceil(21.4) gives 11.
  const double below = s * std::floor((x - s) / s);
  const double above = s * std::ceil((x + s) / s);
  // The first close always starts long, with the stop at below.
  if (!started_) {
    started_ = true;
    stop_ = below;
  } else if (long_) {
    if (x >= stop_) {
      stop_ = fmax_inline(stop_, below);
    } else {
      long_ = false;
      stop_ = above;
    }
  } else if (x <= stop_) {
    stop_ = fmin_inline(stop_, above);
  } else {
    long_ = true;
    stop_ = below;
  }
  return stop_;
}

uint64_t StepTrailingStop::warmup_period() const { return 1; }

}  // namespace ostrel
