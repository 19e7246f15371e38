/*
 * Correlates bar-to-bar changes of x and y, not their levels, over the last n changes. The first
 * bar only seeds previous_, so the first answer comes on bar n + 1.
 */
#include "indicators/pair_statistics/rolling_correlation.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<RollingCorrelation, IndicatorError> RollingCorrelation::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "rolling correlation needs period >= 2")) return *error;
  return RollingCorrelation(n);
}

std::optional<double> RollingCorrelation::push(double x, double y) {
  if (!has_previous_) {
    previous_ = {x, y};
    has_previous_ = true;
    return std::nullopt;
  }
  // Plain differences, so any sign of price is accepted.
  window_.push(x - previous_.x, y - previous_.y);
  previous_ = {x, y};
  if (!window_.full()) return std::nullopt;
  const double product = window_.var_x() * window_.var_y();
  // If either change series is flat, the correlation is reported as 0.
  if (product == 0.0) return 0.0;
  const double r = window_.cov() / std::sqrt(product);
  // Clamped to [−1, 1].
  return r > 1.0 ? 1.0 : (r < -1.0 ? -1.0 : r);
}

uint64_t RollingCorrelation::warmup_period() const { return window_.capacity() + 1; }

}  // namespace ostrel
