/*
 * Computes the Martin ratio by walking the window twice per push: once for the mean return, then
 * over the compounded equity curve from for_each_compounded to sum squared percentage drawdowns.
 */
#include "indicators/risk_ratios/martin_ratio.hpp"

#include <cmath>

#include "indicators/risk_ratios/drawdowns.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<MartinRatio, IndicatorError> MartinRatio::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "martin ratio needs period >= 2")) return *error;
  return MartinRatio(n);
}

std::optional<double> MartinRatio::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  const double n = static_cast<double>(window_.capacity());
  double sum = 0.0;
  window_.for_each([&](double r) { sum += r; });
  // The peak starts at the starting equity 1, so a first return below 0 already counts as a
  // drawdown.
  double peak = 1.0;
  double squares = 0.0;
  for_each_compounded(window_, [&](double equity) {
    peak = fmax_inline(peak, equity);
    // e.g. returns 0.1 then -0.1: equity 1.1 then 0.99, a drawdown of 100 * 0.11 / 1.1 = 10
    // percent.
    const double percent = 100.0 * ((peak - equity) / peak);
    squares += percent * percent;
  });
  // A curve with no drawdown has an ulcer index of 0, so 0 is returned instead of dividing by it.
  if (!(squares > 0.0)) return 0.0;
  return (sum / n) / std::sqrt(squares / n);
}

uint64_t MartinRatio::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
