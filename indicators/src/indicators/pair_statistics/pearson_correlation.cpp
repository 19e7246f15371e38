/*
 * Pearson correlation of the last n raw (x, y) pairs, recomputed in full by population_correlation
 * once the window holds n pairs.
 */
#include "indicators/pair_statistics/pearson_correlation.hpp"

#include "indicators/pair_statistics/window_correlation.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<PearsonCorrelation, IndicatorError> PearsonCorrelation::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "pearson correlation needs period >= 2")) return *error;
  return PearsonCorrelation(n);
}

std::optional<double> PearsonCorrelation::push(double x, double y) {
  window_.push({x, y});
  if (!window_.full()) return std::nullopt;
  // The window is read oldest first by index. This is an O(n) pass on every bar, with no running
  // sums to drift.
  return population_correlation(window_.size(), [&](size_t i) { return window_[i]; });
}

uint64_t PearsonCorrelation::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
