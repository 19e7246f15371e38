/*
 * Forwards each candle to the Williams line, giving its value whenever push reports one.
 */
#include "indicators/volume/wad.hpp"

namespace ostrel {

Result<Wad, IndicatorError> Wad::create() { return Wad(); }

std::optional<double> Wad::push(const Candle& candle) {
  if (!line_.push(candle)) return std::nullopt;
  return line_.value();
}

uint64_t Wad::warmup_period() const { return 2; }

}  // namespace ostrel
