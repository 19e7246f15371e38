/*
 * Each push forwards the candle to this indicator's own sums and returns the plus movement sum
 * unchanged, once the sums have a value.
 */
#include "indicators/trend/plus_dm.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<PlusDm, IndicatorError> PlusDm::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return PlusDm(n);
}

std::optional<double> PlusDm::push(const Candle& candle) {
  const std::optional<DirectionalSums::Sums> s = sums_.push(candle);
  if (!s) return std::nullopt;
  // Not divided by the true range, unlike PlusDi.
  return s->plus;
}

uint64_t PlusDm::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
