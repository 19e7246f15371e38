/*
 * Averages over n bars the raw ease of movement: 1e8 times the range times the change in midpoint
 * since the previous bar, divided by volume. The first bar only records its midpoint, and a
 * zero-volume bar counts as 0.
 */
#include "indicators/volume/ease_of_movement.hpp"

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<EaseOfMovement, IndicatorError> EaseOfMovement::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return EaseOfMovement(n);
}

std::optional<double> EaseOfMovement::push(const Candle& candle) {
  const double mid = midpoint(candle.high, candle.low);
  const bool had_previous = has_previous_;
  const double previous = previous_mid_;
  previous_mid_ = mid;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  const double raw = candle.volume == 0.0 ? 0.0
                                          : 100000000.0 * (candle.high - candle.low) *
                                                (mid - previous) / candle.volume;
  raw_.push(raw);
  return raw_.mean();
}

uint64_t EaseOfMovement::warmup_period() const { return raw_.window().capacity() + 1; }

}  // namespace ostrel
