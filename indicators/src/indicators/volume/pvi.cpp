/*
 * Moves the index by the close's relative change only when volume exceeds the previous bar's; a
 * previous close of 0 leaves the index unchanged.
 */
#include "indicators/volume/pvi.hpp"

namespace ostrel {

Result<Pvi, IndicatorError> Pvi::create() { return Pvi(); }

std::optional<double> Pvi::push(const Candle& candle) {
  if (has_previous_ && previous_close_ != 0.0 && candle.volume > previous_volume_) {
    index_ = index_ + ((candle.close - previous_close_) / previous_close_) * index_;
  }
  previous_close_ = candle.close;
  previous_volume_ = candle.volume;
  has_previous_ = true;
  return index_;
}

uint64_t Pvi::warmup_period() const { return 1; }

}  // namespace ostrel
