/*
 * Pushes each close into DcPhaseCore and returns its phase once the core is warm.
 */
#include "indicators/cycles/ht_dc_phase.hpp"

namespace ostrel {

std::optional<double> HtDcPhase::push(double close) {
  core_.push(close);
  if (!core_.warm()) return std::nullopt;
  return core_.phase();
}

uint64_t HtDcPhase::warmup_period() const { return DcPhaseCore::kWarmup; }

}  // namespace ostrel
