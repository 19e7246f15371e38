/*
 * Computes DX from the Wilder sums of DirectionalSums, taking the plus and minus DI from the same
 * true range sum. It returns nothing until n movements have been summed.
 */
#include "indicators/trend/dx.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Dx, IndicatorError> Dx::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Dx(n);
}

std::optional<double> Dx::push(const Candle& candle) {
  const std::optional<DirectionalSums::Sums> s = sums_.push(candle);
  if (!s) return std::nullopt;
  return directional_index(directional_indicator(s->plus, s->tr),
                           directional_indicator(s->minus, s->tr));
}

// Movements start on the second candle, so the n-th movement arrives on candle n + 1.
uint64_t Dx::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
