/*
 * Returns the one-bar percent change of the third stage of an Ema cascade.
 */
#include "indicators/momentum/trix.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Trix, IndicatorError> Trix::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Trix(n);
}

std::optional<double> Trix::push(double close) {
  const auto stages = stages_.push(close);
  if (!stages) return std::nullopt;
  const double e3 = (*stages)[2];
  const double previous = previous_;
  const bool had_previous = has_previous_;
  previous_ = e3;
  has_previous_ = true;
  // The first third-stage value has nothing to compare with, so it is only stored.
  if (!had_previous) return std::nullopt;
  // A zero previous value would divide by zero, so 0 is returned.
  if (previous == 0.0) return 0.0;
  return (e3 - previous) * 100.0 / previous;
}

uint64_t Trix::warmup_period() const { return 3 * n_ - 1; }

}  // namespace ostrel
