/*
 * Computes the true strength index for each close. The bar-to-bar change and its magnitude each
 * pass through two Ema stages, and the ratio of the results times 100 is returned. The first close
 * only seeds previous_.
 */
#include "indicators/momentum/tsi.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Tsi, IndicatorError> Tsi::create(uint64_t r, uint64_t s) {
  if (auto error = check_window_lengths({r, s})) return *error;
  return Tsi(r, s);
}

std::optional<double> Tsi::smooth_twice(EmaSmoother& first, EmaSmoother& second, double x) {
  const std::optional<double> once = first.push(x);
  // A non-finite first-stage value is held back from the second stage.
  if (!once || !std::isfinite(*once)) return std::nullopt;
  const std::optional<double> twice = second.push(*once);
  if (!twice || !std::isfinite(*twice)) return std::nullopt;
  return twice;
}

std::optional<double> Tsi::push(double close) {
  const bool had_previous = has_previous_;
  const double previous = previous_;
  previous_ = close;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  const double m = close - previous;
  // Both smooth_twice calls run before either result is checked, so both first stages take every
  // change.
  const std::optional<double> num = smooth_twice(num_first_, num_second_, m);
  const std::optional<double> den = smooth_twice(den_first_, den_second_, std::fabs(m));
  if (!num || !den) return std::nullopt;
  // No smoothed movement gives 0 instead of dividing by zero.
  if (*den == 0.0) return 0.0;
  return *num * 100.0 / *den;
}

uint64_t Tsi::warmup_period() const { return warmup_; }

}  // namespace ostrel
