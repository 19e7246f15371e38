#include "indicators/momentum/dynamic_momentum_index.hpp"

#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<DynamicMomentumIndex, IndicatorError> DynamicMomentumIndex::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return DynamicMomentumIndex(n);
}

std::optional<double> DynamicMomentumIndex::push(double close) {
  closes_.push(close);
  const std::optional<double> sd = closes_.stddev();
  if (sd) deviations_.push(*sd);
  const std::optional<double> average = deviations_.mean();
  if (has_previous_) changes_.push(close - previous_);
  previous_ = close;
  has_previous_ = true;
  if (!changes_.full() || !sd || !average) return std::nullopt;
  // Without a measurable volatility ratio (a zero or non-finite deviation,
  // or both infinite) the look-back stays at all 30 changes.
  size_t p = changes_.capacity();
  if (*sd > 0.0 && *average > 0.0) {
    p = checked_index(std::round(n_ / (*sd / *average)), 5, 30).value_or(p);
  }
  double up = 0.0;
  double down = 0.0;
  for (size_t k = p; k-- > 0;) {  // the newest p changes, oldest first
    const double change = changes_.ago(k);
    if (change > 0.0) up += change;
    if (change < 0.0) down += -change;
  }
  const double total = up + down;
  if (total == 0.0) return 50.0;
  return 100.0 * up / total;
}

}  // namespace ostrel
