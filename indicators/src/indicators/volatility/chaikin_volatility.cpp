/*
 * Measures the change in volatility per candle. The high-low range feeds an exponential average,
 * and each finished average enters a window of m + 1. Once that window is full, the newest average
 * is compared with the oldest as a percentage.
 */
#include "indicators/volatility/chaikin_volatility.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ChaikinVolatility, IndicatorError> ChaikinVolatility::create(uint64_t ema, uint64_t rate) {
  // Both within MAX_PERIOD, so m + 1 and e + m cannot wrap.
  if (auto error = check_window_lengths({ema, rate})) return *error;
  return ChaikinVolatility(ema, rate);
}

std::optional<double> ChaikinVolatility::push(const Candle& candle) {
  const double range = candle.high - candle.low;
  if (!std::isfinite(range)) return std::nullopt;
  const std::optional<double> average = ema_.push(range);
  if (!average || !std::isfinite(*average)) return std::nullopt;
  averages_.push(*average);
  if (!averages_.full()) return std::nullopt;
  const double earlier = averages_.oldest();
  // A zero earlier average would divide by zero, so 0 is returned.
  if (earlier == 0.0) return 0.0;
  return (*average - earlier) * 100.0 / earlier;
}

uint64_t ChaikinVolatility::warmup_period() const { return warmup_; }

}  // namespace ostrel
