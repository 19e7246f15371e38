/*
 * Turns each bar into a volume force built from the direction of high + low + close and a
 * cumulative range. It returns the fast minus the slow exponential average of that force. The
 * first bar only seeds the stored range and sum.
 */
#include "indicators/volume/kvo.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Kvo, IndicatorError> Kvo::create(uint64_t fast, uint64_t slow) {
  if (auto error = check_window_lengths({fast, slow})) return *error;
  if (auto error = require(fast < slow, "KVO needs fast < slow")) return *error;
  return Kvo(fast, slow);
}

std::optional<double> Kvo::push(const Candle& candle) {
  const double dm = candle.high - candle.low;
  const double sum = candle.high + candle.low + candle.close;
  if (!has_previous_) {
    previous_dm_ = dm;
    previous_sum_ = sum;
    has_previous_ = true;
    return std::nullopt;
  }
  const double previous_trend = trend_;
  // An unchanged sum keeps the previous trend.
  double trend = previous_trend;
  if (sum > previous_sum_)
    trend = 1.0;
  else if (sum < previous_sum_)
    trend = -1.0;
  // The cumulative range runs on while the trend holds and restarts from the
  // previous range when it turns.
  const double cm =
      dm + (previous_trend != 0.0 && previous_trend == trend ? previous_cm_ : previous_dm_);
  // Example: dm 2 and cm 4 give |2·(0.5 − 1)| = 1, so volume 500 in an up trend yields 500 · 1 · 1
  // · 100 = 50000.
  const double vf =
      cm == 0.0 ? 0.0 : candle.volume * std::fabs(2.0 * (dm / cm - 1.0)) * trend * 100.0;
  trend_ = trend;
  previous_cm_ = cm;
  previous_dm_ = dm;
  previous_sum_ = sum;
  if (!std::isfinite(vf)) return std::nullopt;
  const std::optional<double> fast = fast_.push(vf);
  const std::optional<double> slow = slow_.push(vf);
  if (!fast || !slow) return std::nullopt;
  return *fast - *slow;
}

uint64_t Kvo::warmup_period() const { return slow_n_ + 1; }

}  // namespace ostrel
