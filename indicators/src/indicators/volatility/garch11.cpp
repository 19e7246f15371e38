/*
 * Runs a fixed-parameter GARCH(1,1) recursion on log returns of the close. The factory rejects
 * non-finite values, a non-positive omega, negative weights and a non-stationary sum. Each push
 * returns the root of the current bar's variance, then stores that bar's squared return for the
 * next bar.
 */
#include "indicators/volatility/garch11.hpp"

#include <cmath>

namespace ostrel {

Result<Garch11, IndicatorError> Garch11::create(double omega, double alpha, double beta) {
  auto refuse = [](std::string_view message) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter, message};
  };
  if (!std::isfinite(omega) || !std::isfinite(alpha) || !std::isfinite(beta)) {
    return refuse("GARCH(1,1) parameters must be finite");
  }
  if (omega <= 0.0) return refuse("GARCH(1,1) omega must be > 0");
  if (alpha < 0.0 || beta < 0.0) return refuse("GARCH(1,1) alpha and beta must be >= 0");
  if (alpha + beta >= 1.0)
    return refuse("GARCH(1,1) requires alpha + beta < 1 (covariance stationarity)");
  return Garch11(omega, alpha, beta);
}

std::optional<double> Garch11::push(double close) {
  const std::optional<double> r = returns_.push(close);
  if (!r) return std::nullopt;
  // The current return enters the next bar's variance.
  const double variance =
      has_variance_ ? omega_ + previous_r2_ * alpha_ + previous_variance_ * beta_ : long_run_;
  previous_r2_ = *r * *r;
  previous_variance_ = variance;
  has_variance_ = true;
  return std::sqrt(variance);
}

uint64_t Garch11::warmup_period() const { return 2; }

}  // namespace ostrel
