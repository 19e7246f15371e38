/*
 * Spearman correlation: on each full bar the window's x and y series are copied out, each series
 * is ranked with ties averaged, and population_correlation is applied to the rank pairs. The work
 * is redone from scratch every bar.
 */
#include "indicators/pair_statistics/spearman_correlation.hpp"

#include "indicators/pair_statistics/window_correlation.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<SpearmanCorrelation, IndicatorError> SpearmanCorrelation::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "spearman correlation needs period >= 2")) return *error;
  return SpearmanCorrelation(n);
}

std::optional<double> SpearmanCorrelation::push(double x, double y) {
  window_.push({x, y});
  if (!window_.full()) return std::nullopt;
  const size_t n = window_.size();
  // The scratch vectors are resized only when the window size changes, which in practice is the
  // first full bar, so later bars allocate nothing.
  if (xs_.size() != n) {
    xs_.resize(n);
    ys_.resize(n);
    x_ranks_.resize(n);
    y_ranks_.resize(n);
  }
  for (size_t i = 0; i < n; ++i) {
    xs_[i] = window_[i].x;
    ys_[i] = window_[i].y;
  }
  // Ranks follow window order, so x_ranks_[i] and y_ranks_[i] belong to the same bar.
  ranking_.rank(xs_, x_ranks_);
  ranking_.rank(ys_, y_ranks_);
  return population_correlation(n, [&](size_t i) { return PairValue{x_ranks_[i], y_ranks_[i]}; });
}

uint64_t SpearmanCorrelation::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
