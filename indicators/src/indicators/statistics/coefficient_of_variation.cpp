/*
 * Feeds each close to a moment window and divides its standard deviation by its mean once the
 * window is ready.
 */
#include "indicators/statistics/coefficient_of_variation.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<CoefficientOfVariation, IndicatorError> CoefficientOfVariation::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return CoefficientOfVariation(n);
}

CoefficientOfVariation::CoefficientOfVariation(uint64_t n) : moments_(n) {}

std::optional<double> CoefficientOfVariation::push(double close) {
  moments_.push(close);
  // stddev has no value during warm-up, which suppresses output; the mean is read only after that.
  const std::optional<double> sd = moments_.stddev();
  if (!sd) return std::nullopt;
  const double mean = *moments_.mean();
  // A zero mean gives 0. A negative mean gives a negative ratio.
  if (mean == 0.0) return 0.0;
  return *sd / mean;
}

uint64_t CoefficientOfVariation::warmup_period() const { return moments_.window().capacity(); }

}  // namespace ostrel
