/*
 * Divides each bar's true range by an exponential average of earlier true ranges. The simple mean
 * of the first n true ranges seeds that average.
 */
#include "indicators/volatility/volatility_ratio.hpp"

#include "kernels/true_range.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<VolatilityRatio, IndicatorError> VolatilityRatio::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return VolatilityRatio(n);
}

VolatilityRatio::VolatilityRatio(uint64_t n)
    : n_(n), alpha_(2.0 / (static_cast<double>(n) + 1.0)), beta_(1.0 - alpha_) {}

std::optional<double> VolatilityRatio::push(const Candle& candle) {
  const std::optional<double> previous = previous_close_;
  previous_close_ = candle.close;
  if (!previous) return std::nullopt;  // the first candle only gives a close
  const double tr = true_range(candle.high, candle.low, previous);
  // With n = 3, candles 2–4 seed the average and candle 5 gives the first ratio, hence warmup n +
  // 2.
  if (seed_count_ < n_) {
    seed_sum_ += tr;
    if (++seed_count_ == n_) average_ = seed_sum_ / static_cast<double>(n_);
    return std::nullopt;
  }
  const double before = average_;
  // Taking the average before the update keeps this bar out of its own divisor.
  const double value = before <= 0.0 ? 0.0 : tr / before;
  average_ = tr * alpha_ + before * beta_;
  return value;
}

uint64_t VolatilityRatio::warmup_period() const { return n_ + 2; }

}  // namespace ostrel
