/*
 * Reports each candle's high-low spread as a fraction of its close, with no state kept between
 * calls.
 */
#include "indicators/volatility/high_low_range.hpp"

namespace ostrel {

Result<HighLowRange, IndicatorError> HighLowRange::create() { return HighLowRange(); }

std::optional<double> HighLowRange::push(const Candle& candle) {
  if (candle.close == 0.0) return 0.0;
  return (candle.high - candle.low) / candle.close;
}

uint64_t HighLowRange::warmup_period() const { return 1; }

}  // namespace ostrel
