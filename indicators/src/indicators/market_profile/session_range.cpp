/*
 * Splits each local calendar day into three eight-hour sessions and reports the high minus low of
 * each so far today; all three reset when the day changes.
 */
#include "indicators/market_profile/session_range.hpp"

#include <cmath>

#include "kernels/civil_calendar.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<SessionRange, IndicatorError> SessionRange::create(int32_t offset_minutes) {
  return SessionRange(offset_minutes);
}

std::optional<double> SessionRange::push(const Candle& candle) {
  const int64_t seconds = local_seconds(candle.time, offset_minutes_);
  const int64_t day = day_number(seconds);
  if (!started_ || day != day_) {
    started_ = true;
    day_ = day;
    high_.fill(kNoHigh);
    low_.fill(kNoLow);
  }
  // floor_mod keeps the second of day in [0, 86400) even for times before 1970, so the hour is
  // 0–23 and the session index 0–2; 17:30 gives hour 17, session 2.
  const int64_t hour = floor_mod(seconds, kSecondsPerDay) / 3600;
  const auto session = static_cast<size_t>(hour / 8);
  high_[session] = fmax_inline(high_[session], candle.high);
  low_[session] = fmin_inline(low_[session], candle.low);
  std::array<double, 3> ranges{};
  // A session with no candle yet today still holds −∞ and +∞, fails the test and reports 0.
  for (size_t i = 0; i < 3; ++i) ranges[i] = high_[i] >= low_[i] ? high_[i] - low_[i] : 0.0;
  return components_.set(ranges);
}

std::span<const NamedOutput> SessionRange::outputs() const { return components_.view(); }

uint64_t SessionRange::warmup_period() const { return 1; }

}  // namespace ostrel
