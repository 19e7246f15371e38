/*
 * Publishes the Hilbert cycle's i1 and q1 as two named outputs on each push that completes the
 * measurement; before that it returns nothing.
 */
#include "indicators/cycles/ht_phasor.hpp"

namespace ostrel {

std::optional<double> HtPhasor::push(double close) {
  if (cycle_.push(close) != HilbertCycle::Stage::Complete) return std::nullopt;
  return components_.set({cycle_.i1(), cycle_.q1()});
}

std::span<const NamedOutput> HtPhasor::outputs() const { return components_.view(); }

uint64_t HtPhasor::warmup_period() const { return 22; }

}  // namespace ostrel
