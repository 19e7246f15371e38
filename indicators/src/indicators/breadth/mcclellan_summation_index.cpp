/*
 * Adds each oscillator value from the McClellan averages into sum_, so every push returns the
 * running total from 0.
 */
#include "indicators/breadth/mcclellan_summation_index.hpp"

namespace ostrel {

Result<McClellanSummationIndex, IndicatorError> McClellanSummationIndex::create() {
  return McClellanSummationIndex();
}

std::optional<double> McClellanSummationIndex::push(const ValidCrossSection& section) {
  sum_ += averages_.push(BreadthCounts::of(section));
  return sum_;
}

uint64_t McClellanSummationIndex::warmup_period() const { return 1; }

}  // namespace ostrel
