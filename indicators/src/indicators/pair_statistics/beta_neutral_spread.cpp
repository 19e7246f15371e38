/*
 * Fits the least-squares line of x on y over the last n bars and returns the newest bar's residual
 * from that line.
 */
#include "indicators/pair_statistics/beta_neutral_spread.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<BetaNeutralSpread, IndicatorError> BetaNeutralSpread::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "beta-neutral spread needs period >= 2")) return *error;
  return BetaNeutralSpread(n);
}

std::optional<double> BetaNeutralSpread::push(double x, double y) {
  window_.push(x, y);
  if (!window_.full()) return std::nullopt;
  const double var_y = window_.var_y();
  // A flat reference gives β = 0, so the line becomes the mean of x.
  const double beta = var_y == 0.0 ? 0.0 : window_.cov() / var_y;
  const double intercept = window_.mean_x() - beta * window_.mean_y();
  // Only the latest pair is scored, against a fit that includes it.
  return x - (intercept + beta * y);
}

uint64_t BetaNeutralSpread::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
