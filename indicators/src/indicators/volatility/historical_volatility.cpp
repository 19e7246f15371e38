/*
 * Feeds each close's log return into a window of n return moments. Once the window is full, it
 * returns the sample deviation scaled by the square root of periods per year and by 100.
 */
#include "indicators/volatility/historical_volatility.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<HistoricalVolatility, IndicatorError> HistoricalVolatility::create(
    uint64_t n, uint64_t periods_per_year) {
  if (auto error = check_window_length(n)) return *error;
  // At least two returns are needed for a sample variance.
  if (auto error = require(n >= 2, "historical volatility period must be >= 2")) return *error;
  return HistoricalVolatility(n, periods_per_year);
}

std::optional<double> HistoricalVolatility::push(double close) {
  const std::optional<double> r = returns_.push(close);
  if (!r) return std::nullopt;
  moments_.push(*r);
  if (!moments_.full()) return std::nullopt;
  return std::sqrt(moments_.sample_variance_of_sums()) * root_periods_ * 100.0;
}

uint64_t HistoricalVolatility::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
