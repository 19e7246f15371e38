/*
 * Rolling percentile rank: each close enters a sorted window, and once it is full, equal_range
 * finds the closes below the current one and those equal to it.
 */
#include "indicators/statistics/rolling_percentile_rank.hpp"

#include <algorithm>
#include <vector>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<RollingPercentileRank, IndicatorError> RollingPercentileRank::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return RollingPercentileRank(n);
}

RollingPercentileRank::RollingPercentileRank(uint64_t n) : window_(n) {}

std::optional<double> RollingPercentileRank::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  const std::vector<double>& s = window_.sorted();
  const auto [first, last] = std::equal_range(s.begin(), s.end(), close);
  const double below = static_cast<double>(first - s.begin());
  const double equal = static_cast<double>(last - first);
  // For window {1, 2, 2, 3} with close 2, one is below and two are equal, so 100·(1 + 1)/4 = 50.
  return 100.0 * (below + 0.5 * equal) / static_cast<double>(s.size());
}

uint64_t RollingPercentileRank::warmup_period() const { return window_.window().capacity(); }

}  // namespace ostrel
