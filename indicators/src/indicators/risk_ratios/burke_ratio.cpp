/*
 * Each push divides the window's mean return by the root of the summed squared relative depths of
 * the drawdown episodes. These come from the compounded equity curve of the window.
 */
#include "indicators/risk_ratios/burke_ratio.hpp"

#include <cmath>

#include "indicators/risk_ratios/drawdowns.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<BurkeRatio, IndicatorError> BurkeRatio::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "burke ratio needs period >= 2")) return *error;
  return BurkeRatio(n);
}

std::optional<double> BurkeRatio::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  double sum = 0.0;
  window_.for_each([&](double r) { sum += r; });
  double squares = 0.0;
  auto count = [&](double peak, double trough) {
    const double depth = (peak - trough) / peak;
    squares += depth * depth;
  };
  DrawdownEpisodes curve(1.0);  // the curve starts at E_0 = 1
  for_each_compounded(window_, [&](double equity) { curve.push(equity, count); });
  curve.finish(count);
  // No drawdown depth, or a NaN sum, gives 0.
  if (!(squares > 0.0)) return 0.0;
  // With a mean return of 0.01 and one episode of depth 0.1, the result is 0.01/0.1 = 0.1.
  return (sum / static_cast<double>(window_.capacity())) / std::sqrt(squares);
}

uint64_t BurkeRatio::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
