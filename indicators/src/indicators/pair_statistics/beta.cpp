/*
 * Updates the paired-moment window and returns cov(x, y) / var(y) over the last n bars.
 */
#include "indicators/pair_statistics/beta.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Beta, IndicatorError> Beta::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "beta needs period >= 2")) return *error;
  return Beta(n);
}

std::optional<double> Beta::push(double x, double y) {
  window_.push(x, y);
  if (!window_.full()) return std::nullopt;
  const double var_y = window_.var_y();
  // A flat reference gives 0 instead of a division by zero.
  if (var_y == 0.0) return 0.0;
  return window_.cov() / var_y;
}

uint64_t Beta::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
