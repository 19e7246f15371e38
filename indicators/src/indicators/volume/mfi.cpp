/*
 * Splits the typical-price flow of each bar-to-bar move into a rising and a falling window sum.
 * Once n moves are held, it returns the rising share on a 0 to 100 scale.
 */
#include "indicators/volume/mfi.hpp"

#include "indicators/volume/volume_bar.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<Mfi, IndicatorError> Mfi::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Mfi(n);
}

std::optional<double> Mfi::push(const Candle& candle) {
  const double typical = volume::typical_price(candle);
  const bool had_previous = has_previous_;
  const double previous = previous_typical_;
  previous_typical_ = typical;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  const double flow = typical * candle.volume;
  positive_.push(typical > previous ? flow : 0.0);
  negative_.push(typical < previous ? flow : 0.0);
  if (!positive_.full()) return std::nullopt;
  const double p = positive_.sum();
  const double n = negative_.sum();
  if (n != 0.0) return 100.0 - 100.0 / (p / n + 1.0);
  // With no falling flow the index is 100, or 50 when neither side had any flow.
  return p == 0.0 ? 50.0 : 100.0;
}

uint64_t Mfi::warmup_period() const { return positive_.window().capacity() + 1; }

}  // namespace ostrel
