/*
 * Each candle's relative range w = (high − low)/(high + low) widens its high upward and its low
 * downward by w·f_. Those two values and the close are each averaged over n, and all three means
 * are published together.
 */
#include "indicators/volatility/acceleration_bands.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<AccelerationBands, IndicatorError> AccelerationBands::create(uint64_t n, double width) {
  if (auto error = check_window_length(n)) return *error;
  return AccelerationBands(n, width);
}

std::optional<double> AccelerationBands::push(const Candle& candle) {
  const double sum = candle.high + candle.low;
  // A zero high + low gives w = 0, so that bar contributes its plain high and low. For example,
  // high 110, low 90 and f_ 4 give w = 0.1 and an upper value of 154.
  const double w = sum == 0.0 ? 0.0 : (candle.high - candle.low) / sum;
  upper_.push(candle.high * (w * f_ + 1.0));
  middle_.push(candle.close);
  lower_.push(candle.low * (1.0 - w * f_));
  const std::optional<double> upper = upper_.mean();
  const std::optional<double> middle = middle_.mean();
  const std::optional<double> lower = lower_.mean();
  if (!upper || !middle || !lower) return std::nullopt;
  return components_.set({*upper, *middle, *lower});
}

std::span<const NamedOutput> AccelerationBands::outputs() const { return components_.view(); }

uint64_t AccelerationBands::warmup_period() const { return middle_.window().capacity(); }

}  // namespace ostrel
