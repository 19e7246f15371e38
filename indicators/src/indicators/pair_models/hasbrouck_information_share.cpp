/*
 * Keeps the last two pairs and, from the third push on, stores one record per bar. A record holds
 * both changes, the gap z between the previous x and y, and both previous changes. Over a full
 * window it fits each change by least squares on [1, z, Δx lag, Δy lag]. From the residual
 * variances, the covariance and the two z loadings it forms an upper and a lower bound, and it
 * returns their midpoint. Singular fits, zero variances, a non-positive v and non-finite results
 * all return 0.5.
 */
#include "indicators/pair_models/hasbrouck_information_share.hpp"

#include <cmath>

#include "kernels/linear_solvers.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<HasbrouckInformationShare, IndicatorError> HasbrouckInformationShare::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 6, "information share needs period >= 6")) return *error;
  return HasbrouckInformationShare(n);
}

std::optional<double> HasbrouckInformationShare::push(double close, double reference) {
  // The first two pushes only fill the history, which is why the warmup is the capacity plus 2.
  if (pairs_seen_ == 2) {
    records_.push({close - x1_, reference - y1_, x1_ - y1_, x1_ - x2_, y1_ - y2_});
  } else {
    ++pairs_seen_;
  }
  // x2_ takes the old x1_ before x1_ is overwritten, and y the same way.
  x2_ = x1_;
  y2_ = y1_;
  x1_ = close;
  y1_ = reference;
  if (!records_.full()) return std::nullopt;

  // Normal equations of both changes on [1, z, Δx_(t−1), Δy_(t−1)], the
  // upper triangle accumulated and mirrored.
  constexpr size_t k = 4;
  std::array<double, k * k> xtx{};
  std::array<double, k> xt_dx{};
  std::array<double, k> xt_dy{};
  for (size_t t = 0; t < records_.size(); ++t) {
    const Record& r = records_[t];
    const double row[k] = {1.0, r.z, r.dx1, r.dy1};
    for (size_t i = 0; i < k; ++i) {
      for (size_t j = i; j < k; ++j) xtx[i * k + j] += row[i] * row[j];
      xt_dx[i] += row[i] * r.dx;
      xt_dy[i] += row[i] * r.dy;
    }
  }
  for (size_t i = 1; i < k; ++i) {
    for (size_t j = 0; j < i; ++j) xtx[i * k + j] = xtx[j * k + i];
  }
  std::array<double, k> bx{};
  std::array<double, k> by{};
  std::array<double, k * k> work = xtx;
  if (!solve_linear_system(work.data(), xt_dx.data(), k, bx.data(),
                           Elimination::PartialPivoting)) {
    return 0.5;
  }
  // work is reset from xtx before each solve, so both solves start from the same matrix.
  work = xtx;
  if (!solve_linear_system(work.data(), xt_dy.data(), k, by.data(),
                           Elimination::PartialPivoting)) {
    return 0.5;
  }

  double sum_xx = 0.0;
  double sum_yy = 0.0;
  double sum_xy = 0.0;
  for (size_t t = 0; t < records_.size(); ++t) {
    const Record& r = records_[t];
    const double row[k] = {1.0, r.z, r.dx1, r.dy1};
    const double ex = r.dx - fitted_value(row, bx.data(), k);
    const double ey = r.dy - fitted_value(row, by.data(), k);
    sum_xx += ex * ex;
    sum_yy += ey * ey;
    sum_xy += ex * ey;
  }
  const double count = static_cast<double>(records_.size());
  const double var_x = sum_xx / count;
  const double var_y = sum_yy / count;
  const double cov = sum_xy / count;
  // The negated tests also catch NaN.
  if (!(var_y > 0.0) || !(var_x > 0.0)) return 0.5;
  const double ax = bx[1];
  const double ay = by[1];
  const double v = ax * ax * var_y + ay * ay * var_x - 2.0 * ax * ay * cov;
  if (!(v > 0.0)) return 0.5;
  const double sd_x = std::sqrt(var_x);
  const double sd_y = std::sqrt(var_y);
  const double upper_term = ay * sd_x - ax * cov / sd_x;
  // The upper bound is capped at 1, and the lower one is held within [0, 1].
  const double upper = fmin_inline(upper_term * upper_term / v, 1.0);
  const double lower_term = ay * cov / sd_y - ax * sd_y;
  const double lower = fmin_inline(fmax_inline(1.0 - lower_term * lower_term / v, 0.0), 1.0);
  const double share = midpoint(upper, lower);
  return std::isfinite(share) ? share : 0.5;
}

uint64_t HasbrouckInformationShare::warmup_period() const { return records_.capacity() + 2; }

}  // namespace ostrel
