/*
 * Updates the paired-moment window. Over n bars it returns the mean close less the CAPM
 * expectation risk_free + β·(mean reference − risk_free), where β = cov / var of the reference.
 */
#include "indicators/pair_statistics/alpha.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Alpha, IndicatorError> Alpha::create(uint64_t n, double risk_free) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "alpha needs period >= 2")) return *error;
  return Alpha(n, risk_free);
}

std::optional<double> Alpha::push(double x, double y) {
  window_.push(x, y);
  if (!window_.full()) return std::nullopt;
  const double var_y = window_.var_y();
  const double mean_x = window_.mean_x();
  // With a flat reference β is undefined. The result matches β = 0, leaving only the excess of the
  // mean close over risk_free.
  if (!(var_y > 0.0)) return mean_x - risk_free_;
  const double beta = window_.cov() / var_y;
  // For example, mean_x 5, mean_y 4, β 1.5 and risk_free 1 give 5 − (1 + 4.5) = −0.5.
  return mean_x - (risk_free_ + beta * (window_.mean_y() - risk_free_));
}

uint64_t Alpha::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
