/*
 * Checks the window and the lag, then copies each full window into x_ and y_. One set of normal
 * equations takes the full row. The restricted fit solves only its leading lag + 1 columns, the
 * constant and the x lags, and the unrestricted fit solves all of them. Both residual sums then go
 * to statistic.
 */
#include "indicators/pair_models/granger_causality.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<GrangerCausality, IndicatorError> GrangerCausality::create(uint64_t n, uint64_t lag) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(lag >= 1, "granger causality needs lag >= 1")) return *error;
  // n >= 3·lag + 2 without forming 3·lag + 2, which wraps for lag near 2^64.
  if (auto error = require(n >= 2 && lag <= (n - 2) / 3,
                           "granger causality needs period >= 3*lag + 2")) {
    return *error;
  }
  // The unrestricted fit has 2·lag + 1 coefficients, and that count is what the size check uses.
  if (auto error = NormalEquations::check_size(2 * lag + 1)) return *error;
  return GrangerCausality(n, lag);
}

GrangerCausality::GrangerCausality(uint64_t n, uint64_t lag)
    : pairs_(n), lag_(lag), equations_(2 * lag + 1) {
  const size_t slots = ValueWindow<double>::kInitialSlots;
  x_.reserve(n < slots ? n : slots);
  y_.reserve(n < slots ? n : slots);
  row_.resize(2 * lag + 1);
  restricted_.resize(lag + 1);
  unrestricted_.resize(2 * lag + 1);
}

void GrangerCausality::fill_row(size_t t) {
  row_[0] = 1.0;
  for (size_t j = 1; j <= lag_; ++j) {
    row_[j] = x_[t - j];
    row_[lag_ + j] = y_[t - j];
  }
}

double GrangerCausality::statistic(double ssr_restricted, double ssr_unrestricted, uint64_t lag,
                                   uint64_t dof) {
  // With ssr_r = 10, ssr_u = 8, lag = 2 and dof = 4, F is (2/2)/(8/4) = 0.5.
  const double f = ((ssr_restricted - ssr_unrestricted) / static_cast<double>(lag)) /
                   (ssr_unrestricted / static_cast<double>(dof));
  if (std::isnan(f)) return 0.0;
  return f > 0.0 ? f : 0.0;
}

std::optional<double> GrangerCausality::push(double close, double reference) {
  pairs_.push({close, reference});
  if (!pairs_.full()) return std::nullopt;
  x_.clear();
  y_.clear();
  pairs_.for_each([&](const Pair& p) {
    x_.push_back(p.x);
    y_.push_back(p.y);
  });
  const size_t n = x_.size();
  const size_t k = 2 * lag_ + 1;
  equations_.clear();
  // Rows start at t = lag, so t − j never goes below 0. For n = 8 and lag = 2 there are 6 rows for
  // 5 coefficients, which leaves a dof of 1.
  for (size_t t = lag_; t < n; ++t) {
    fill_row(t);
    equations_.add(row_.data(), x_[t]);
  }
  // A singular fit publishes 0 rather than nothing.
  if (!equations_.solve(lag_ + 1, Elimination::ColumnOrder, restricted_.data())) return 0.0;
  if (!equations_.solve(k, Elimination::ColumnOrder, unrestricted_.data())) return 0.0;
  double ssr_r = 0.0;
  double ssr_u = 0.0;
  for (size_t t = lag_; t < n; ++t) {
    fill_row(t);
    const double er = x_[t] - fitted_value(row_.data(), restricted_.data(), lag_ + 1);
    const double eu = x_[t] - fitted_value(row_.data(), unrestricted_.data(), k);
    ssr_r += er * er;
    ssr_u += eu * eu;
  }
  return statistic(ssr_r, ssr_u, lag_, n - 3 * lag_ - 1);
}

uint64_t GrangerCausality::warmup_period() const { return pairs_.capacity(); }

}  // namespace ostrel
