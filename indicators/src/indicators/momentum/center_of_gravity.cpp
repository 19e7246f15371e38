/*
 * Computes the center of gravity from the last n closes. It answers only once the window is full
 * and rescans all n closes on each push.
 */
#include "indicators/momentum/center_of_gravity.hpp"

#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<CenterOfGravity, IndicatorError> CenterOfGravity::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return CenterOfGravity(n);
}

std::optional<double> CenterOfGravity::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  const size_t n = window_.capacity();
  double num = 0.0;
  double den = 0.0;
  for (size_t i = 0; i < n; ++i) {  // newest first
    const double x = window_.ago(i);
    num += static_cast<double>(i + 1) * x;
    den += x;
  }
  // A close sum within kEpsilon of zero, or NaN, answers 0. Closes 3, 2, 1 (newest first) give num
  // 10 and den 6, so the result is 2 − 10/6 ≈ 0.33.
  if (!(std::fabs(den) > kEpsilon)) return 0.0;
  return (static_cast<double>(n) + 1.0) / 2.0 - num / den;
}

uint64_t CenterOfGravity::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
