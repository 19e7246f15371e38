/*
 * Treynor-style ratio on raw values: the window mean of x, less risk_free, divided by the slope
 * cov(x, y)/var(y) over the last n bars. Degenerate slopes yield 0.
 */
#include "indicators/pair_statistics/treynor_ratio.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<TreynorRatio, IndicatorError> TreynorRatio::create(uint64_t n, double risk_free) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "treynor ratio needs period >= 2")) return *error;
  return TreynorRatio(n, risk_free);
}

std::optional<double> TreynorRatio::push(double x, double y) {
  window_.push(x, y);
  if (!window_.full()) return std::nullopt;
  const double var_y = window_.var_y();
  // The negated test sends a zero or NaN variance to 0.
  if (!(var_y > 0.0)) return 0.0;
  const double beta = window_.cov() / var_y;
  // A zero beta would divide by zero, so 0 is reported.
  if (beta == 0.0) return 0.0;
  // Example: a mean x of 5, risk_free 1 and a beta of 2 give 2.
  return (window_.mean_x() - risk_free_) / beta;
}

uint64_t TreynorRatio::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
