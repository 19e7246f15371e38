/*
 * Computes the random walk index. Every candle after the first adds its true range to ranges_,
 * while candles_ keeps the highs and lows of the last n candles. Once candles_ is full, push scans
 * the spans from 2 to n bars, keeps the largest normalised rise and fall, and publishes both
 * through components_.
 */
#include "indicators/trend/rwi.hpp"

#include <cmath>

#include "kernels/true_range.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<Rwi, IndicatorError> Rwi::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  // With n = 1 the span loop would never run, and ranges_ would have no room.
  if (auto error = require(n >= 2, "RWI requires period >= 2")) return *error;
  return Rwi(n);
}

std::optional<double> Rwi::push(const Candle& candle) {
  if (candles_.size() > 0) ranges_.push(true_range(candle.high, candle.low, previous_close_));
  previous_close_ = candle.close;
  candles_.push({candle.high, candle.low});
  if (!candles_.full()) return std::nullopt;
  // For the candle k − 1 bars back (k = 2..n): the mean of the k − 1 newest
  // true ranges, summed newest first, times √k.
  double high = 0.0;
  double low = 0.0;
  double range_sum = 0.0;
  const size_t n = candles_.size();
  for (size_t k = 2; k <= n; ++k) {
    range_sum += ranges_.ago(k - 2);
    const double kd = static_cast<double>(k);
    const double d = std::sqrt(kd) * (range_sum / (kd - 1.0));
    // A span whose mean true range is zero is skipped rather than divided by.
    if (d == 0.0) continue;
    const Extremes& older = candles_.ago(k - 1);
    high = fmax_inline(high, (candle.high - older.low) / d);
    low = fmax_inline(low, (older.high - candle.low) / d);
  }
  return components_.set({high, low});
}

std::span<const NamedOutput> Rwi::outputs() const { return components_.view(); }

uint64_t Rwi::warmup_period() const { return candles_.capacity(); }

}  // namespace ostrel
