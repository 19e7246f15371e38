/*
 * Turns each candle into a Heikin-Ashi bar and smooths the bar's body with an Ema, reporting
 * nothing until the Ema is ready.
 */
#include "indicators/momentum/heikin_ashi_oscillator.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<HeikinAshiOscillator, IndicatorError> HeikinAshiOscillator::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return HeikinAshiOscillator(n);
}

std::optional<double> HeikinAshiOscillator::push(const Candle& candle) {
  const HeikinAshiBar bar = bars_.push(candle.open, candle.high, candle.low, candle.close);
  const double body = bar.close - bar.open;
  // A non-finite body is dropped before the Ema, so it never enters the Ema's running value.
  if (!std::isfinite(body)) return std::nullopt;
  return ema_.push(body);
}

uint64_t HeikinAshiOscillator::warmup_period() const { return n_; }

}  // namespace ostrel
