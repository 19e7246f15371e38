/*
 * Three recursive stages update on each close after the first, which seeds e0 and the value. e0
 * smooths the close with weight alpha, e1 smooths the close's distance from e0 with beta, and e2
 * moves the value toward e0 + ratio·e1.
 */
#include "indicators/moving_averages/jma.hpp"

#include <cmath>

#include "kernels/integer_power.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<Jma, IndicatorError> Jma::create(uint64_t n, double phase, uint32_t power) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(std::isfinite(phase), "JMA phase must be a finite value")) return *error;
  if (auto error = require(power >= 1 && power <= 4, "JMA power must be in 1..=4")) return *error;
  return Jma(n, phase, power);
}

Jma::Jma(uint64_t n, double phase, uint32_t power) {
  // For n = 10, spread is 4.05 and beta = 4.05/6.05 ≈ 0.669; with power 2, alpha ≈ 0.448. n = 1
  // gives spread 0 and beta 0.
  const double spread = 0.45 * static_cast<double>(n - 1);
  beta_ = spread / (spread + 2.0);
  alpha_ = integer_power(beta_, power);
  // Phase 0 gives 1.5; any phase of −100 or below gives 0.5, and 100 or above gives 2.5.
  ratio_ = fmin_inline(fmax_inline(phase / 100.0 + 1.5, 0.5), 2.5);
}

std::optional<double> Jma::push(double close) {
  if (!has_value_) {
    e0_ = close;
    value_ = close;
    has_value_ = true;
    // The first close is returned unchanged, which is why the warmup is 1.
    return value_;
  }
  e0_ = (1.0 - alpha_) * close + alpha_ * e0_;
  e1_ = (close - e0_) * (1.0 - beta_) + beta_ * e1_;
  e2_ = alpha_ * alpha_ * e2_ + (1.0 - alpha_) * (1.0 - alpha_) * (e0_ + ratio_ * e1_ - value_);
  value_ = value_ + e2_;
  return value_;
}

uint64_t Jma::warmup_period() const { return 1; }

}  // namespace ostrel
