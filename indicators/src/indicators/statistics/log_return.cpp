/*
 * Rolling log return: accepted prices fill a window of n + 1, and once it is full, the newest over
 * the oldest gives the return across n bars.
 */
#include "indicators/statistics/log_return.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<LogReturn, IndicatorError> LogReturn::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return LogReturn(n);
}

LogReturn::LogReturn(uint64_t n) : prices_(n + 1) {}

std::optional<double> LogReturn::push(double close) {
  if (!(close > 0.0)) return std::nullopt;  // log returns need a positive price
  prices_.push(close);
  if (!prices_.full()) return std::nullopt;
  // With n = 1 and prices 100 then 110, this gives ln(1.1), about 0.0953.
  return std::log(prices_.newest() / prices_.oldest());
}

uint64_t LogReturn::warmup_period() const { return prices_.capacity(); }

}  // namespace ostrel
