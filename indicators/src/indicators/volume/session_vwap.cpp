/*
 * Sums volume times typical price, and volume, since the candle's local calendar day began, and
 * resets both sums when the day changes.
 */
#include "indicators/volume/session_vwap.hpp"

#include "indicators/volume/volume_bar.hpp"

namespace ostrel {

Result<SessionVwap, IndicatorError> SessionVwap::create(int32_t offset_minutes) {
  return SessionVwap(offset_minutes);
}

std::optional<double> SessionVwap::push(const Candle& candle) {
  const CivilDate date = civil_from_days(local_day(candle.time, offset_minutes_));
  if (!has_session_ || date != session_) {
    session_ = date;
    has_session_ = true;
    weighted_ = 0.0;
    volume_ = 0.0;
  }
  const double typical = volume::typical_price(candle);
  weighted_ = candle.volume * typical + weighted_;
  volume_ = candle.volume + volume_;
  // While the session has no volume, the bar's own typical price is returned.
  if (volume_ > 0.0) return weighted_ / volume_;
  return typical;
}

uint64_t SessionVwap::warmup_period() const { return 1; }

}  // namespace ostrel
