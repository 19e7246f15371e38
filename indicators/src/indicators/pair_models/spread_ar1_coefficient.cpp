/*
 * Fills a window of spreads x − y and returns the slope of each spread on the one before it, from
 * the shared lag-one moments.
 */
#include "indicators/pair_models/spread_ar1_coefficient.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<SpreadAr1Coefficient, IndicatorError> SpreadAr1Coefficient::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 3, "AR(1) spread coefficient needs period >= 3")) return *error;
  return SpreadAr1Coefficient(n);
}

std::optional<double> SpreadAr1Coefficient::push(double close, double reference) {
  if (!spreads_.push(close, reference)) return std::nullopt;
  const auto m = pair_models::SpreadWindow::lag_moments(spreads_.spreads(), false);
  // With a flat spread all previous values are equal, so the variance is 0 and 0 is returned.
  if (!(m.var > 0.0)) return 0.0;
  // Population covariance over population variance, both over n − 1 pairs, so the divisors cancel.
  return m.cov / m.var;
}

uint64_t SpreadAr1Coefficient::warmup_period() const { return spreads_.capacity(); }

}  // namespace ostrel
