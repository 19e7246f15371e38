/*
 * Population variance of the last n closes. push forwards each close to a MomentWindow and returns
 * whatever its variance() yields, so that window decides the warmup.
 */
#include "indicators/statistics/variance.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Variance, IndicatorError> Variance::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Variance(n);
}

Variance::Variance(uint64_t n) : moments_(n) {}

std::optional<double> Variance::push(double close) {
  moments_.push(close);
  return moments_.variance();
}

uint64_t Variance::warmup_period() const { return moments_.window().capacity(); }

}  // namespace ostrel
