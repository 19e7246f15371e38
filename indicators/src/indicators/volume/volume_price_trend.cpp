/*
 * Adds volume times the close's relative change to a running total on every bar after the first; a
 * previous close of 0 adds nothing.
 */
#include "indicators/volume/volume_price_trend.hpp"

namespace ostrel {

Result<VolumePriceTrend, IndicatorError> VolumePriceTrend::create() { return VolumePriceTrend(); }

std::optional<double> VolumePriceTrend::push(const Candle& candle) {
  if (has_previous_ && previous_close_ != 0.0) {
    total_ = total_ + candle.volume * (candle.close - previous_close_) / previous_close_;
  }
  previous_close_ = candle.close;
  has_previous_ = true;
  return total_;
}

uint64_t VolumePriceTrend::warmup_period() const { return 1; }

}  // namespace ostrel
