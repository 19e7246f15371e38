/*
 * Feeds every close to the Hilbert cycle but returns its smooth period only once 50 closes have
 * been taken.
 */
#include "indicators/cycles/hilbert_dominant_cycle.hpp"

namespace ostrel {

std::optional<double> HilbertDominantCycle::push(double close) {
  cycle_.push(close);
  if (cycle_.closes() < 50) return std::nullopt;
  return cycle_.smooth_period();
}

uint64_t HilbertDominantCycle::warmup_period() const { return 50; }

}  // namespace ostrel
