/*
 * Each push forwards the candle to this indicator's own sums and returns the minus movement sum
 * unchanged, once the sums have a value.
 */
#include "indicators/trend/minus_dm.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<MinusDm, IndicatorError> MinusDm::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return MinusDm(n);
}

std::optional<double> MinusDm::push(const Candle& candle) {
  const std::optional<DirectionalSums::Sums> s = sums_.push(candle);
  if (!s) return std::nullopt;
  // Not divided by the true range, unlike MinusDi.
  return s->minus;
}

uint64_t MinusDm::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
