/*
 * Builds the high-low index: each cross-section's new-high percentage enters an n-long rolling
 * sum, and push returns that window's mean.
 */
#include "indicators/breadth/high_low_index.hpp"

#include "indicators/breadth/breadth_counts.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<HighLowIndex, IndicatorError> HighLowIndex::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return HighLowIndex(n);
}

HighLowIndex::HighLowIndex(uint64_t n) : window_(n) {}

std::optional<double> HighLowIndex::push(const ValidCrossSection& section) {
  const BreadthCounts c = BreadthCounts::of(section);
  // 3 highs and 1 low give 100·3/4 = 75; no highs and no lows give 0/1 = 0.
  window_.push(100.0 * static_cast<double>(c.new_highs) /
               BreadthCounts::at_least_one(c.new_highs + c.new_lows));
  return window_.mean();
}

uint64_t HighLowIndex::warmup_period() const { return window_.window().capacity(); }

}  // namespace ostrel
