/*
 * Moves an index by the close's relative change, but only on bars whose volume is below the
 * previous bar's, and returns the index every bar.
 */
#include "indicators/volume/nvi.hpp"

namespace ostrel {

Result<Nvi, IndicatorError> Nvi::create() { return Nvi(); }

std::optional<double> Nvi::push(const Candle& candle) {
  if (has_previous_ && previous_close_ != 0.0 && candle.volume < previous_volume_) {
    index_ = index_ + ((candle.close - previous_close_) / previous_close_) * index_;
  }
  previous_close_ = candle.close;
  previous_volume_ = candle.volume;
  has_previous_ = true;
  return index_;
}

uint64_t Nvi::warmup_period() const { return 1; }

}  // namespace ostrel
