/*
 * Pushes each candle's high-low midpoint into a window sum. Once the sum has a mean, push returns
 * +1 when the close is above that mean and −1 otherwise, including when the close equals the mean.
 */
#include "indicators/trend/ttm_trend.hpp"

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<TtmTrend, IndicatorError> TtmTrend::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return TtmTrend(n);
}

std::optional<double> TtmTrend::push(const Candle& candle) {
  midpoints_.push(midpoint(candle.high, candle.low));
  const std::optional<double> mean = midpoints_.mean();
  if (!mean) return std::nullopt;
  return candle.close > *mean ? 1.0 : -1.0;
}

uint64_t TtmTrend::warmup_period() const { return n_; }

}  // namespace ostrel
