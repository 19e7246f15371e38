#include "indicators/momentum/dynamic_momentum_index.hpp"

#include <algorithm>
#include <cmath>

#include "kernels/window_length.hpp"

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
  size_t p = changes_.capacity();
  if (*sd > 0.0 && *average > 0.0) {
    const double length = std::round(n_ / (*sd / *average));
    p = static_cast<size_t>(std::min(std::max(length, 5.0), 30.0));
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
