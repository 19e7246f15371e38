/*
 * Computes two pairs of standard-deviation bands around one window mean of closes. The factory
 * first checks the window and that the outer factor exceeds the inner.
 */
#include "indicators/volatility/double_bollinger.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<DoubleBollinger, IndicatorError> DoubleBollinger::create(uint64_t n, double inner,
                                                                double outer) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(outer > inner, "double bollinger requires k_outer > k_inner"))
    return *error;
  return DoubleBollinger(n, inner, outer);
}

std::optional<double> DoubleBollinger::push(double close) {
  moments_.push(close);
  if (!moments_.full()) return std::nullopt;
  const double m = *moments_.mean();
  const double sd = *moments_.stddev();
  // The outputs run from highest to lowest: with mean 10, sd 2, inner 1 and outer 2 they are 14,
  // 12, 10, 8 and 6.
  return components_.set({m + outer_ * sd, m + sd * inner_, m, m - sd * inner_, m - outer_ * sd});
}

std::span<const NamedOutput> DoubleBollinger::outputs() const { return components_.view(); }

uint64_t DoubleBollinger::warmup_period() const { return moments_.window().capacity(); }

}  // namespace ostrel
