/*
 * Feeds each close to the rolling maximum and minimum. From the second close on, it also feeds the
 * absolute change to a window sum. Once n changes are held, it divides the range of the closes by
 * their total.
 */
#include "indicators/trend/vertical_horizontal_filter.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<VerticalHorizontalFilter, IndicatorError> VerticalHorizontalFilter::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return VerticalHorizontalFilter(n);
}

std::optional<double> VerticalHorizontalFilter::push(double close) {
  highest_.push(close);
  lowest_.push(close);
  const bool had_previous = has_previous_;
  const double previous = previous_;
  previous_ = close;
  has_previous_ = true;
  // The first close has no change to record, so it only primes previous_.
  if (!had_previous) return std::nullopt;
  changes_.push(std::fabs(close - previous));
  if (!changes_.full()) return std::nullopt;
  const double noise = changes_.sum();
  // A run with no movement also has no range, so the result is 0 rather than 0/0.
  if (noise == 0.0) return 0.0;
  return (highest_.value() - lowest_.value()) / noise;
}

uint64_t VerticalHorizontalFilter::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
