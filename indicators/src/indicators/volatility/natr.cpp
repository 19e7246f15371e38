/*
 * Scales each Atr value to a percentage of the current close, and returns no value while the Atr
 * stage is still warming up.
 */
#include "indicators/volatility/natr.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Natr, IndicatorError> Natr::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Natr(n);
}

std::optional<double> Natr::push(const Candle& candle) {
  const std::optional<double> atr = atr_.push(candle);
  if (!atr) return std::nullopt;
  // A zero close returns 0 instead of dividing by zero; otherwise an Atr of 2 at a close of 50
  // gives 4.
  if (candle.close == 0.0) return 0.0;
  return *atr * 100.0 / candle.close;
}

uint64_t Natr::warmup_period() const { return atr_.length(); }

}  // namespace ostrel
