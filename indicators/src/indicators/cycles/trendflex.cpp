/*
 * Rejects an invalid n, then passes each close to its core and reports a warmup of n + 1 closes.
 */
#include "indicators/cycles/trendflex.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Trendflex, IndicatorError> Trendflex::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Trendflex(n);
}

std::optional<double> Trendflex::push(double close) { return core_.push(close); }

uint64_t Trendflex::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
