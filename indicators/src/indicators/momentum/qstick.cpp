/*
 * Averages candle bodies: push feeds close minus open into a WindowSum of length n and returns the
 * mean it reports.
 */
#include "indicators/momentum/qstick.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Qstick, IndicatorError> Qstick::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Qstick(n);
}

std::optional<double> Qstick::push(const Candle& candle) {
  bodies_.push(candle.close - candle.open);
  return bodies_.mean();
}

uint64_t Qstick::warmup_period() const { return bodies_.window().capacity(); }

}  // namespace ostrel
