/*
 * Conditional value-at-risk of the last n returns: the mean of the k lowest sorted values, negated
 * and floored at 0. k is fixed at creation from the confidence.
 */
#include "indicators/risk_ratios/conditional_value_at_risk.hpp"

#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<ConditionalValueAtRisk, IndicatorError> ConditionalValueAtRisk::create(uint64_t n,
                                                                              double confidence) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "conditional value-at-risk needs period >= 2")) return *error;
  if (auto error = require(std::isfinite(confidence) && confidence > 0.0 && confidence < 1.0,
                           "confidence must lie strictly between 0 and 1")) {
    return *error;
  }
  // k = max(floor((1 - confidence) n), 1); below n since 1 - confidence < 1.
  const double tail = std::floor((1.0 - confidence) * static_cast<double>(n));
  // With n = 10 and confidence 0.5, tail is 5, so the 5 lowest returns are averaged. With
  // confidence 0.99, tail is floor(0.1) = 0 and k becomes 1.
  return ConditionalValueAtRisk(n, checked_index(tail, 1, n).value_or(1));
}

std::optional<double> ConditionalValueAtRisk::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  const std::vector<double>& sorted = window_.sorted();
  double sum = 0.0;
  for (size_t i = 0; i < k_; ++i) sum += sorted[i];
  const double mean = sum / static_cast<double>(k_);
  // If the lowest returns are −0.04 and −0.02, the mean is −0.03 and the result is 0.03. A mean of
  // 0 or more gives 0.
  return -mean > 0.0 ? -mean : 0.0;
}

uint64_t ConditionalValueAtRisk::warmup_period() const { return window_.window().capacity(); }

}  // namespace ostrel
