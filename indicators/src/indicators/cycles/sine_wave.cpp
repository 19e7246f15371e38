/*
 * Feeds each close to the shared dominant-cycle phase core and, once it is warm, returns the sine
 * of its phase and keeps the 45-degree lead.
 */
#include "indicators/cycles/sine_wave.hpp"

#include <cmath>

namespace ostrel {

std::optional<double> SineWave::push(double close) {
  core_.push(close);
  if (!core_.warm()) return std::nullopt;
  const double radians = core_.phase() * 0.017453292519943295;
  lead_ = std::sin(radians + 0.7853981633974483);
  return std::sin(radians);
}

uint64_t SineWave::warmup_period() const { return DcPhaseCore::kWarmup; }

}  // namespace ostrel
