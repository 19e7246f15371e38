/*
 * Weights each bar's volume by where its close sits in the range, keeping no state between bars.
 */
#include "indicators/volume/intraday_intensity.hpp"

namespace ostrel {

Result<IntradayIntensity, IndicatorError> IntradayIntensity::create() {
  return IntradayIntensity();
}

std::optional<double> IntradayIntensity::push(const Candle& candle) {
  const double range = candle.high - candle.low;
  // The negated test also sends a NaN range to 0.
  if (!(range > 0.0)) return 0.0;
  return candle.volume * ((candle.close + candle.close) - candle.high - candle.low) / range;
}

uint64_t IntradayIntensity::warmup_period() const { return 1; }

}  // namespace ostrel
