/*
 * Computes the mass index from each candle's high-low range. The range feeds one exponential
 * average, and that average feeds a second. Their ratio enters a window of s values, and the
 * running sum of that window is the output once s ratios are held.
 */
#include "indicators/volatility/mass_index.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<MassIndex, IndicatorError> MassIndex::create(uint64_t ema, uint64_t sum) {
  // Both within MAX_PERIOD, so s + 2e − 2 cannot wrap.
  if (auto error = check_window_lengths({ema, sum})) return *error;
  return MassIndex(ema, sum);
}

std::optional<double> MassIndex::push(const Candle& candle) {
  const double range = candle.high - candle.low;
  // An overflowing range would poison both averages for good.
  if (!std::isfinite(range)) return std::nullopt;
  const std::optional<double> first = first_.push(range);
  if (!first) return std::nullopt;
  const std::optional<double> second = second_.push(*first);
  if (!second) return std::nullopt;
  // A zero double average would divide by zero, so its ratio counts as 1.
  const double ratio = *second == 0.0 ? 1.0 : *first / *second;
  // The oldest ratio is read before the push evicts it; e.g. sum 5, oldest 1, new 2 gives 7 and
  // then 6.
  const bool leaving = ratios_.full();
  const double oldest = leaving ? ratios_.oldest() : 0.0;
  ratios_.push(ratio);
  sum_ = sum_ + ratio;
  if (leaving) sum_ = sum_ - oldest;
  if (!ratios_.full()) return std::nullopt;
  return sum_;
}

uint64_t MassIndex::warmup_period() const { return warmup_; }

}  // namespace ostrel
