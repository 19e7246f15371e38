/*
 * Population standard deviation of the last n closes. push forwards each close to a MomentWindow
 * and returns whatever its stddev() yields, so that window decides the warmup.
 */
#include "indicators/statistics/std_dev.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<StdDev, IndicatorError> StdDev::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return StdDev(n);
}

StdDev::StdDev(uint64_t n) : moments_(n) {}

std::optional<double> StdDev::push(double close) {
  moments_.push(close);
  return moments_.stddev();
}

uint64_t StdDev::warmup_period() const { return moments_.window().capacity(); }

}  // namespace ostrel
