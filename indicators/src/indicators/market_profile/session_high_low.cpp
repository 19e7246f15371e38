/*
 * Follows the high and low of each local calendar day, starting afresh whenever a candle's shifted
 * day differs from the previous candle's.
 */
#include "indicators/market_profile/session_high_low.hpp"

#include <cmath>

#include "kernels/civil_calendar.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<SessionHighLow, IndicatorError> SessionHighLow::create(int32_t offset_minutes) {
  return SessionHighLow(offset_minutes);
}

std::optional<double> SessionHighLow::push(const Candle& candle) {
  const int64_t day = local_day(candle.time, offset_minutes_);
  // The test is inequality, so a candle dated earlier than the current day also starts a new
  // session.
  if (!started_ || day != day_) {
    started_ = true;
    day_ = day;
    high_ = candle.high;
    low_ = candle.low;
  } else {
    high_ = fmax_inline(high_, candle.high);
    low_ = fmin_inline(low_, candle.low);
  }
  return components_.set({high_, low_});
}

std::span<const NamedOutput> SessionHighLow::outputs() const { return components_.view(); }

uint64_t SessionHighLow::warmup_period() const { return 1; }

}  // namespace ostrel
