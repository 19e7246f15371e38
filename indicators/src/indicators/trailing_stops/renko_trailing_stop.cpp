/*
 * Returns a stop one brick behind an anchor that follows the close in whole bricks; a close more
 * than a brick against the side flips it and re-anchors there.
 */
#include "indicators/trailing_stops/renko_trailing_stop.hpp"

#include <cmath>

#include "indicators/trailing_stops/stop_support.hpp"

namespace ostrel {

Result<RenkoTrailingStop, IndicatorError> RenkoTrailingStop::create(double brick) {
  // A zero brick would never move and a negative one would run away.
  if (auto error = check_stop_multiplier(brick)) return *error;
  return RenkoTrailingStop(brick);
}

std::optional<double> RenkoTrailingStop::push(double x) {
  const double b = brick_;
  if (!started_) {
    started_ = true;
    anchor_ = x;
    return x - b;
  }
  if (up_) {
    if (x < anchor_ - b) {
      up_ = false;
      anchor_ = x;
      return x + b;
    }
    // Floor counts the whole bricks gained: anchor 100, brick 5 and close 112 give k = 2, anchor
    // 110 and stop 105.
    const double k = std::floor((x - anchor_) / b);
    if (k >= 1.0) anchor_ = anchor_ + k * b;
    return anchor_ - b;
  }
  if (x > anchor_ + b) {
    up_ = true;
    anchor_ = x;
    return x - b;
  }
  const double k = std::floor((anchor_ - x) / b);
  if (k >= 1.0) anchor_ = anchor_ - k * b;
  return anchor_ + b;
}

uint64_t RenkoTrailingStop::warmup_period() const { return 1; }

}  // namespace ostrel
