/*
 * Checks that the period is at least 2 and that mar is finite. Once n returns are buffered, it
 * divides their mean excess above mar by the root mean square of their shortfalls below it.
 */
#include "indicators/risk_ratios/upside_potential_ratio.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<UpsidePotentialRatio, IndicatorError> UpsidePotentialRatio::create(uint64_t n, double mar) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "upside potential ratio needs period >= 2")) return *error;
  if (!std::isfinite(mar)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter, "mar must be finite"};
  }
  return UpsidePotentialRatio(n, mar);
}

std::optional<double> UpsidePotentialRatio::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  const double n = static_cast<double>(window_.capacity());
  // term_sum(1) sums the squared shortfalls and term_sum(0) the excesses, both divided by all n
  // returns. With mar 0 and returns {2, -1}, the downside is sqrt(0.5) ≈ 0.707 and the ratio is 1
  // / 0.707 ≈ 1.414.
  const double downside = std::sqrt(window_.term_sum(1) / n);
  // Also refuses a NaN from a sum that rounding left below 0.
  if (!(downside > 0.0)) return 0.0;
  return (window_.term_sum(0) / n) / downside;
}

uint64_t UpsidePotentialRatio::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
