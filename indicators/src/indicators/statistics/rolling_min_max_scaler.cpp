/*
 * Rolling min-max scaling: each close updates a running maximum and minimum over n closes, and the
 * close is placed between them.
 */
#include "indicators/statistics/rolling_min_max_scaler.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<RollingMinMaxScaler, IndicatorError> RollingMinMaxScaler::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "min-max scaler needs period >= 2")) return *error;
  return RollingMinMaxScaler(n);
}

RollingMinMaxScaler::RollingMinMaxScaler(uint64_t n) : highest_(n), lowest_(n), n_(n) {}

std::optional<double> RollingMinMaxScaler::push(double close) {
  highest_.push(close);
  lowest_.push(close);
  // Both extremes are pushed together, so checking one for fullness covers the other.
  if (!highest_.full()) return std::nullopt;
  const double low = lowest_.value();
  const double range = highest_.value() - low;
  // A zero or NaN range gives 0.5; otherwise low 10, high 20 and close 15 give 0.5.
  if (!(range > 0.0)) return 0.5;
  return (close - low) / range;
}

uint64_t RollingMinMaxScaler::warmup_period() const { return n_; }

}  // namespace ostrel
