/*
 * create checks the window length. push forwards each candle to the AtrStage, and the stage's
 * length also serves as the warmup period.
 */
#include "indicators/volatility/atr.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Atr, IndicatorError> Atr::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Atr(n);
}

std::optional<double> Atr::push(const Candle& candle) { return atr_.push(candle); }

uint64_t Atr::warmup_period() const { return atr_.length(); }

}  // namespace ostrel
