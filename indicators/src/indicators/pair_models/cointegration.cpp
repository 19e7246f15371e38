/*
 * Sizes the buffers once in the constructor. On each full window it regresses x on the reference,
 * rebuilds the residuals and their changes oldest first, and runs the ADF regression. That
 * regression fits each change on the lagged residual and the lagged changes. The t statistic
 * divides the first coefficient by its standard error. The error's variance factor comes from
 * solving the same equations against unit_, which yields the top-left entry of the inverse.
 */
#include "indicators/pair_models/cointegration.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Cointegration, IndicatorError> Cointegration::create(uint64_t n, uint64_t adf_lags) {
  if (auto error = check_window_length(n)) return *error;
  // n >= 2·adf_lags + 4 without forming it, which wraps for adf_lags near 2^63.
  if (auto error = require(n >= 4 && adf_lags <= (n - 4) / 2,
                           "cointegration needs period >= 2*adf_lags + 4")) {
    return *error;
  }
  if (auto error = NormalEquations::check_size(adf_lags + 1)) return *error;
  return Cointegration(n, adf_lags);
}

Cointegration::Cointegration(uint64_t n, uint64_t adf_lags)
    : moments_(n), lags_(adf_lags), equations_(adf_lags + 1) {
  // Each buffer reserves the smaller of n and kInitialSlots.
  const size_t slots = ValueWindow<double>::kInitialSlots;
  residuals_.reserve(n < slots ? n : slots);
  changes_.reserve(n < slots ? n : slots);
  row_.resize(adf_lags + 1);
  coefficients_.resize(adf_lags + 1);
  unit_.assign(adf_lags + 1, 0.0);
  unit_[0] = 1.0;
  inverse_.resize(adf_lags + 1);
}

std::optional<double> Cointegration::push(double close, double reference) {
  moments_.push(close, reference);
  if (!moments_.full()) return std::nullopt;
  const double var_y = moments_.var_y();
  // A flat reference gives a hedge of 0 and an intercept of mean_x, so the spread is x minus its
  // mean.
  const double beta = var_y == 0.0 ? 0.0 : moments_.cov() / var_y;
  const double a = var_y == 0.0 ? moments_.mean_x() : moments_.mean_x() - beta * moments_.mean_y();
  residuals_.clear();
  changes_.clear();
  moments_.window().for_each([&](const PairValue& p) {
    const double e = p.x - (a + beta * p.y);
    // The oldest residual has no predecessor, so its change is a placeholder 0 that the regression
    // never reads.
    changes_.push_back(residuals_.empty() ? 0.0 : e - residuals_.back());
    residuals_.push_back(e);
  });
  return components_.set({beta, residuals_.back(), adf_statistic()});
}

double Cointegration::adf_statistic() {
  const size_t n = residuals_.size();
  const size_t k = lags_ + 1;
  auto fill_row = [&](size_t t) {
    row_[0] = residuals_[t - 1];
    for (size_t j = 1; j <= lags_; ++j) row_[j] = changes_[t - j];
  };
  equations_.clear();
  // Starting at lags + 1 keeps t − j at 1 or more. For n = 10 and lags = 2, t runs from 3 to 9,
  // which gives 7 rows for 3 coefficients and a divisor of 4.
  for (size_t t = lags_ + 1; t < n; ++t) {
    fill_row(t);
    equations_.add(row_.data(), changes_[t]);
  }
  if (!equations_.solve(k, Elimination::PartialPivoting, coefficients_.data())) return 0.0;
  double ssr = 0.0;
  for (size_t t = lags_ + 1; t < n; ++t) {
    fill_row(t);
    const double r = changes_[t] - fitted_value(row_.data(), coefficients_.data(), k);
    ssr += r * r;
  }
  if (!equations_.solve(k, Elimination::PartialPivoting, inverse_.data(), unit_.data())) {
    return 0.0;
  }
  // N − k = (n − lags − 1) − (lags + 1) observations beyond the regressors.
  const double s2 = ssr / static_cast<double>(n - 2 * lags_ - 2) * inverse_[0];
  // The negated test also catches zero and NaN.
  if (!(s2 > 0.0)) return 0.0;
  return coefficients_[0] / std::sqrt(s2);
}

std::span<const NamedOutput> Cointegration::outputs() const { return components_.view(); }

uint64_t Cointegration::warmup_period() const { return moments_.capacity(); }

}  // namespace ostrel
