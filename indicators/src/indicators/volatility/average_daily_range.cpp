/*
 * Tracks the high and low of the current local day. When a candle falls on a different local day
 * number, the finished day's range goes into a window sum, and push returns the mean over the
 * finished days held, up to n.
 */
#include "indicators/volatility/average_daily_range.hpp"

#include <cmath>

#include "kernels/civil_calendar.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<AverageDailyRange, IndicatorError> AverageDailyRange::create(uint64_t n,
                                                                    int32_t offset_minutes) {
  if (auto error = check_window_length(n)) return *error;
  return AverageDailyRange(n, offset_minutes);
}

std::optional<double> AverageDailyRange::push(const Candle& candle) {
  // Local dates and local day numbers map one to one, so comparing day
  // numbers compares (year, month, day).
  const int64_t day = local_day(candle.time, offset_);
  // Any change of day number closes the current day, even a step back to an earlier day.
  if (!in_day_ || day != day_) {
    if (in_day_) ranges_.push(high_ - low_);
    in_day_ = true;
    day_ = day;
    high_ = candle.high;
    low_ = candle.low;
  } else {
    high_ = fmax_inline(high_, candle.high);
    low_ = fmin_inline(low_, candle.low);
  }
  const size_t days = ranges_.window().size();
  // Nothing is returned until a first day has finished, even though candles of the current day
  // have been seen.
  if (days == 0) return std::nullopt;
  return ranges_.sum() / static_cast<double>(days);
}

uint64_t AverageDailyRange::warmup_period() const { return ranges_.window().capacity(); }

}  // namespace ostrel
