/*
 * Each push hands the candle to this indicator's own sums and turns the minus sum and the
 * true-range sum into a percentage.
 */
#include "indicators/trend/minus_di.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<MinusDi, IndicatorError> MinusDi::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return MinusDi(n);
}

std::optional<double> MinusDi::push(const Candle& candle) {
  const std::optional<DirectionalSums::Sums> s = sums_.push(candle);
  // While the sums are still warming up, push returns nothing, and so does the indicator.
  if (!s) return std::nullopt;
  return directional_indicator(s->minus, s->tr);
}

uint64_t MinusDi::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
