/*
 * Computes expectancy from a ReturnWindow<LossTerms>, whose running term sums give the loss count
 * and summed loss size without a walk of the window.
 */
#include "indicators/risk_ratios/expectancy.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Expectancy, IndicatorError> Expectancy::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Expectancy(n);
}

std::optional<double> Expectancy::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  const double losers = window_.term_sum(0);
  // The exact test relies on ReturnWindow resetting a term sum to exactly 0 once no window entry
  // has a nonzero term.
  if (losers == 0.0) return 0.0;  // no loss in the window
  const double mean = window_.sum() / static_cast<double>(window_.capacity());
  // Divides the mean by the mean loss; e.g. 0.02, -0.01, 0.05 give 0.02 / 0.01 = 2.
  return mean / (window_.term_sum(1) / losers);
}

uint64_t Expectancy::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
