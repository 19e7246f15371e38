/*
 * Regresses x's log returns on y's log returns: beta is cov/var_y over the last n returns. The
 * first valid bar only seeds previous_. Each later bar adds one return pair, so the first answer
 * comes on bar n + 1.
 */
#include "indicators/pair_statistics/pairwise_beta.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<PairwiseBeta, IndicatorError> PairwiseBeta::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "pairwise beta needs period >= 2")) return *error;
  return PairwiseBeta(n);
}

std::optional<double> PairwiseBeta::push(double x, double y) {
  // A skipped bar leaves previous_ unchanged, so the next return spans the gap.
  if (!(x > 0.0) || !(y > 0.0)) return std::nullopt;  // log returns need positive prices
  if (!has_previous_) {
    previous_ = {x, y};
    has_previous_ = true;
    return std::nullopt;
  }
  window_.push(std::log(x / previous_.x), std::log(y / previous_.y));
  previous_ = {x, y};
  if (!window_.full()) return std::nullopt;
  const double var_y = window_.var_y();
  // With no variance in the reference's returns the slope is undefined, and 0 is reported.
  if (var_y == 0.0) return 0.0;
  return window_.cov() / var_y;
}

uint64_t PairwiseBeta::warmup_period() const { return window_.capacity() + 1; }

}  // namespace ostrel
