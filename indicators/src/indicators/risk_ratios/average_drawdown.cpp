/*
 * Each push rescans the window of n values and splits it into drawdown episodes through
 * DrawdownEpisodes. It returns the mean relative depth of the episodes whose peak is above 0, or 0
 * when there are none.
 */
#include "indicators/risk_ratios/average_drawdown.hpp"

#include <cstddef>
#include <limits>

#include "indicators/risk_ratios/drawdowns.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<AverageDrawdown, IndicatorError> AverageDrawdown::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return AverageDrawdown(n);
}

std::optional<double> AverageDrawdown::push(double x) {
  window_.push(x);
  if (!window_.full()) return std::nullopt;
  double depths = 0.0;
  size_t episodes = 0;
  auto count = [&](double peak, double trough) {
    // Only an episode that falls from a peak above 0 has a depth.
    if (!(peak > 0.0)) return;
    // Depth is relative to the peak: peak 200 and trough 150 give 0.25.
    depths += (peak - trough) / peak;
    ++episodes;
  };
  DrawdownEpisodes curve(-std::numeric_limits<double>::infinity());
  window_.for_each([&](double v) { curve.push(v, count); });
  curve.finish(count);
  if (episodes == 0) return 0.0;
  return depths / static_cast<double>(episodes);
}

uint64_t AverageDrawdown::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
