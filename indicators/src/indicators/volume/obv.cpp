/*
 * Keeps a running volume total that adds on a higher close and subtracts on a lower one; the first
 * bar returns the starting total of 0.
 */
#include "indicators/volume/obv.hpp"

namespace ostrel {

Result<Obv, IndicatorError> Obv::create() { return Obv(); }

std::optional<double> Obv::push(const Candle& candle) {
  if (has_previous_) {
    if (candle.close > previous_close_)
      total_ = total_ + candle.volume;
    else if (candle.close < previous_close_)
      total_ = total_ - candle.volume;
  }
  previous_close_ = candle.close;
  has_previous_ = true;
  return total_;
}

uint64_t Obv::warmup_period() const { return 1; }

}  // namespace ostrel
