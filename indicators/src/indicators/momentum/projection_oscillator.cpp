/*
 * Places the close inside the slope-projected high-low band that ProjectionCore builds over n
 * candles, as a percent from the lower edge. A close outside the band gives a value below 0 or
 * above 100.
 */
#include "indicators/momentum/projection_oscillator.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ProjectionOscillator, IndicatorError> ProjectionOscillator::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return ProjectionOscillator(n);
}

std::optional<double> ProjectionOscillator::push(const Candle& candle) {
  const std::optional<ProjectionBand> band = band_.push(candle.high, candle.low);
  if (!band) return std::nullopt;
  // A zero-width band would divide by zero, so its midpoint 50 is returned instead.
  if (band->upper == band->lower) return 50.0;
  return 100.0 * (candle.close - band->lower) / (band->upper - band->lower);
}

uint64_t ProjectionOscillator::warmup_period() const { return band_.length(); }

}  // namespace ostrel
