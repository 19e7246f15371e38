/*
 * Validates n and forwards each close to a FlexCore in reflex mode. Values appear from close n +
 * 1, as warmup_period says.
 */
#include "indicators/cycles/reflex.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Reflex, IndicatorError> Reflex::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Reflex(n);
}

std::optional<double> Reflex::push(double close) { return core_.push(close); }

uint64_t Reflex::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
