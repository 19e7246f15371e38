/*
 * Checks that the period is at least 2. Once n closes are held, it reads the residual sum of
 * squares about their least-squares line and takes the root of its mean.
 */
#include "indicators/statistics/detrended_std_dev.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<DetrendedStdDev, IndicatorError> DetrendedStdDev::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "detrended stddev needs period >= 2")) return *error;
  return DetrendedStdDev(n);
}

DetrendedStdDev::DetrendedStdDev(uint64_t n) : trend_(n) {}

std::optional<double> DetrendedStdDev::push(double close) {
  trend_.push(close);
  if (!trend_.full()) return std::nullopt;
  // Divides by n: a residual sum of 4 over n = 4 gives 1.
  return std::sqrt(trend_.residual_sum() / static_cast<double>(trend_.window().size()));
}

uint64_t DetrendedStdDev::warmup_period() const { return trend_.window().capacity(); }

}  // namespace ostrel
