/*
 * Adds each bar's volume times its money-flow multiplier to a running total and returns the total
 * every bar.
 */
#include "indicators/volume/adl.hpp"

#include "indicators/volume/volume_bar.hpp"

namespace ostrel {

Result<Adl, IndicatorError> Adl::create() { return Adl(); }

std::optional<double> Adl::push(const Candle& candle) {
  line_ = line_ + candle.volume * volume::money_flow_multiplier(candle);
  return line_;
}

uint64_t Adl::warmup_period() const { return 1; }

}  // namespace ostrel
