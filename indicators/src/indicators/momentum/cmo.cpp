/*
 * Checks n for Cmo and reports n + 1 bars of warmup, since n moves need n + 1 closes.
 */
#include "indicators/momentum/cmo.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Cmo, IndicatorError> Cmo::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Cmo(n);
}

uint64_t Cmo::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
