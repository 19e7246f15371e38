/*
 * Checks that the period is at least 2, then, once n returns are buffered, compounds them into an
 * equity curve that starts at 1 and collects its drawdown episodes. It divides the mean return by
 * the average fractional episode depth.
 */
#include "indicators/risk_ratios/sterling_ratio.hpp"

#include <cstddef>

#include "indicators/risk_ratios/drawdowns.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<SterlingRatio, IndicatorError> SterlingRatio::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "sterling ratio needs period >= 2")) return *error;
  return SterlingRatio(n);
}

std::optional<double> SterlingRatio::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  double sum = 0.0;
  window_.for_each([&](double r) { sum += r; });
  double depths = 0.0;
  size_t episodes = 0;
  // Each reported episode adds its depth as a fraction of its peak: a peak of 1.2 with a trough of
  // 0.9 adds 0.25.
  auto count = [&](double peak, double trough) {
    depths += (peak - trough) / peak;
    ++episodes;
  };
  DrawdownEpisodes curve(1.0);  // the curve starts at E_0 = 1
  for_each_compounded(window_, [&](double equity) { curve.push(equity, count); });
  // finish is given the same callback after the last equity point, so any episode it reports at
  // the end is counted too.
  curve.finish(count);
  // No episodes, or an average depth of 0, gives 0 rather than a division by zero.
  if (episodes == 0) return 0.0;
  const double average = depths / static_cast<double>(episodes);
  if (average == 0.0) return 0.0;
  return (sum / static_cast<double>(window_.capacity())) / average;
}

uint64_t SterlingRatio::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
