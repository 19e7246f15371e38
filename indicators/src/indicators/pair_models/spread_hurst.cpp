/*
 * Fills a window of spreads x − y. For each lag j up to n/4 it takes the mean squared j-step
 * change. It fits a least-squares line of ln msd on ln j and halves the slope.
 */
#include "indicators/pair_models/spread_hurst.hpp"

#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<SpreadHurst, IndicatorError> SpreadHurst::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 8, "spread Hurst needs period >= 8")) return *error;
  return SpreadHurst(n);
}

SpreadHurst::SpreadHurst(uint64_t n) : spreads_(n) {
  // n ≥ 8 makes this at least 2, so at least two lags are tried.
  const size_t lags = n / 4;
  const size_t slots = ValueWindow<double>::kInitialSlots;
  const size_t reserve = lags < slots ? lags : slots;
  log_lags_.reserve(reserve);
  log_msd_.reserve(reserve);
}

std::optional<double> SpreadHurst::push(double close, double reference) {
  if (!spreads_.push(close, reference)) return std::nullopt;
  const std::span<const double> s = spreads_.spreads();
  const size_t n = s.size();
  log_lags_.clear();
  log_msd_.clear();
  for (size_t j = 1; j <= n / 4; ++j) {
    double sum = 0.0;
    for (size_t t = 0; t + j < n; ++t) {
      const double d = s[t + j] - s[t];
      sum += d * d;
    }
    // There are n − j differences at lag j. For example, n = 8 and j = 2 gives 6.
    const double msd = sum / static_cast<double>(n - j);
    // A lag with zero mean squared change has no logarithm, so it is dropped from the fit.
    if (!(msd > 0.0)) continue;
    log_lags_.push_back(std::log(static_cast<double>(j)));
    log_msd_.push_back(std::log(msd));
  }
  const size_t points = log_lags_.size();
  // A line needs two points. A spread that is flat at every lag gives 0.5.
  if (points < 2) return 0.5;
  const double count = static_cast<double>(points);
  double sum_u = -0.0;
  double sum_v = -0.0;
  for (size_t i = 0; i < points; ++i) {
    sum_u += log_lags_[i];
    sum_v += log_msd_[i];
  }
  const double mean_u = sum_u / count;
  const double mean_v = sum_v / count;
  double suu = 0.0;
  double suv = 0.0;
  for (size_t i = 0; i < points; ++i) {
    const double du = log_lags_[i] - mean_u;
    suu += du * du;
    suv += du * (log_msd_[i] - mean_v);
  }
  // suu is positive because the kept points have distinct ln j values.
  const double slope = suv / suu;
  // The slope is halved and clamped to [0, 1].
  return fmin_inline(fmax_inline(slope / 2.0, 0.0), 1.0);
}

uint64_t SpreadHurst::warmup_period() const { return spreads_.capacity(); }

}  // namespace ostrel
