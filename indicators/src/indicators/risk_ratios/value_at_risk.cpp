/*
 * Checks that the period is at least 2 and that confidence lies strictly between 0 and 1. Each
 * push then reads the 1 - confidence quantile of the last n returns from a sorted window and
 * reports its negation as a loss.
 */
#include "indicators/risk_ratios/value_at_risk.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ValueAtRisk, IndicatorError> ValueAtRisk::create(uint64_t n, double confidence) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "value-at-risk needs period >= 2")) return *error;
  if (auto error = require(std::isfinite(confidence) && confidence > 0.0 && confidence < 1.0,
                           "confidence must lie strictly between 0 and 1")) {
    return *error;
  }
  return ValueAtRisk(n, confidence);
}

std::optional<double> ValueAtRisk::push(double x) {
  window_.push(x);
  // There is no separate fullness test here: an empty quantile is passed on as no output.
  const std::optional<double> q = window_.quantile(tail_);
  if (!q) return std::nullopt;
  // With confidence 0.95 the tail is 0.05; a quantile of -0.03 reports 0.03, and one of 0.01
  // reports 0.
  return -*q > 0.0 ? -*q : 0.0;
}

uint64_t ValueAtRisk::warmup_period() const { return window_.window().capacity(); }

}  // namespace ostrel
