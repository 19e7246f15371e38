/*
 * Computes the gain-to-pain ratio from a ReturnWindow whose running terms count losses and sum
 * their sizes beside the running sum of returns.
 */
#include "indicators/risk_ratios/gain_to_pain_ratio.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<GainToPainRatio, IndicatorError> GainToPainRatio::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return GainToPainRatio(n);
}

std::optional<double> GainToPainRatio::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  if (window_.term_sum(0) == 0.0) return 0.0;  // no loss in the window
  // e.g. 0.03, -0.01, -0.01 give 0.01 / 0.02 = 0.5; the result is negative when losses outweigh
  // gains.
  return window_.sum() / window_.term_sum(1);
}

uint64_t GainToPainRatio::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
