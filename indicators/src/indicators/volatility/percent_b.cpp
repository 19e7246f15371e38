/*
 * Locates each close within Bollinger bands computed over the last n closes. The moment window
 * supplies the mean and standard deviation, and the result is 0 at the lower band and 1 at the
 * upper.
 */
#include "indicators/volatility/percent_b.hpp"

#include "indicators/volatility/band_support.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<PercentB, IndicatorError> PercentB::create(uint64_t n, double multiplier) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = check_band_multiplier(multiplier)) return *error;
  return PercentB(n, multiplier);
}

std::optional<double> PercentB::push(double close) {
  moments_.push(close);
  if (!moments_.full()) return std::nullopt;
  const double mean = *moments_.mean();
  const double sd = *moments_.stddev();
  const double upper = mean + k_ * sd;
  const double lower = mean - k_ * sd;
  // Equal bands mean a zero deviation and would divide by zero, so the close is placed midway.
  if (upper == lower) return 0.5;
  // e.g. mean 10, sd 2 and k 2 give bands 6 and 14, and a close of 12 gives 0.75; closes outside
  // the bands give values below 0 or above 1.
  return (close - lower) / (upper - lower);
}

uint64_t PercentB::warmup_period() const { return moments_.window().capacity(); }

}  // namespace ostrel
