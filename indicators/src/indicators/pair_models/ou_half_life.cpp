/*
 * Fills a window of spreads x − y and regresses each one-step change on the previous spread. It
 * turns that slope b into the half-life −ln 2 / b.
 */
#include "indicators/pair_models/ou_half_life.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<OuHalfLife, IndicatorError> OuHalfLife::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 3, "OU half-life needs period >= 3")) return *error;
  return OuHalfLife(n);
}

std::optional<double> OuHalfLife::push(double close, double reference) {
  if (!spreads_.push(close, reference)) return std::nullopt;
  const auto m = pair_models::SpreadWindow::lag_moments(spreads_.spreads(), true);
  // A flat spread has no slope, so 0 is returned.
  if (!(m.var > 0.0)) return 0.0;
  const double b = m.cov / m.var;
  // A slope of zero or above means no pull back toward the mean, so there is no half-life.
  if (b >= 0.0) return 0.0;
  // ln 2 divided by −b. For example, b = −0.1 gives about 6.93 bars.
  return -0.6931471805599453 / b;
}

uint64_t OuHalfLife::warmup_period() const { return spreads_.capacity(); }

}  // namespace ostrel
