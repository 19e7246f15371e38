/*
 * Sums money-flow volume and volume over the last n bars and returns their ratio once the window
 * is full.
 */
#include "indicators/volume/chaikin_money_flow.hpp"

#include "indicators/volume/volume_bar.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<ChaikinMoneyFlow, IndicatorError> ChaikinMoneyFlow::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return ChaikinMoneyFlow(n);
}

std::optional<double> ChaikinMoneyFlow::push(const Candle& candle) {
  flow_.push(candle.volume * volume::money_flow_multiplier(candle));
  volume_.push(candle.volume);
  if (!volume_.full()) return std::nullopt;
  // A window with no volume gives 0 instead of dividing by zero.
  if (volume_.sum() == 0.0) return 0.0;
  return flow_.sum() / volume_.sum();
}

uint64_t ChaikinMoneyFlow::warmup_period() const { return volume_.window().capacity(); }

}  // namespace ostrel
