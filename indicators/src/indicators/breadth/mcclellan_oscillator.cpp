/*
 * Feeds each cross-section's breadth counts to one McClellanAverages and returns fast minus slow;
 * both averages start at the first ratio, so the first push returns 0.
 */
#include "indicators/breadth/mcclellan_oscillator.hpp"

namespace ostrel {

Result<McClellanOscillator, IndicatorError> McClellanOscillator::create() {
  return McClellanOscillator();
}

std::optional<double> McClellanOscillator::push(const ValidCrossSection& section) {
  return averages_.push(BreadthCounts::of(section));
}

uint64_t McClellanOscillator::warmup_period() const { return 1; }

}  // namespace ostrel
