/*
 * Returns Aroon up minus Aroon down, using AroonWindow. No value is returned until n + 1 candles
 * are held.
 */
#include "indicators/trend/aroon_oscillator.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<AroonOscillator, IndicatorError> AroonOscillator::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return AroonOscillator(n);
}

std::optional<double> AroonOscillator::push(const Candle& candle) {
  const std::optional<AroonWindow::Lines> lines = window_.push(candle);
  if (!lines) return std::nullopt;
  // Each line lies in 0 to 100, so the difference lies in −100 to 100.
  return lines->up - lines->down;
}

uint64_t AroonOscillator::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
