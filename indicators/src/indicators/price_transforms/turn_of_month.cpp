/*
 * Groups candles into local days by a UTC offset. Each time a day ends, it adds that day's
 * close-to-close return to a running mean, but only if the day is among the first or last counted
 * days of its month.
 */
#include "indicators/price_transforms/turn_of_month.hpp"

#include "kernels/civil_calendar.hpp"

namespace ostrel {

Result<TurnOfMonth, IndicatorError> TurnOfMonth::create(uint32_t first_days, uint32_t last_days,
                                                        int32_t offset_minutes) {
  // With both counts zero no day would ever be counted, so the mean could never form.
  if (first_days == 0 && last_days == 0) return IndicatorError{IndicatorError::Kind::PeriodZero, {}};
  return TurnOfMonth(first_days, last_days, offset_minutes);
}

bool TurnOfMonth::at_turn(int64_t day) const {
  const CivilDate date = civil_from_days(day);
  const uint32_t days = days_in_month(date.year, date.month);
  // If last_days_ exceeds the month length, every day counts. For example, a 30-day month with
  // last_days 3 gives last_start 27, so days 28 to 30 count.
  const uint32_t last_start = last_days_ > days ? 0 : days - last_days_;
  return date.day <= first_days_ || date.day > last_start;
}

std::optional<double> TurnOfMonth::push(const Candle& candle) {
  const int64_t day = local_day(candle.time, offset_);
  if (started_ && day != day_) {
    // The current day is finished: its return against the day before it.
    if (has_finished_ && at_turn(day_)) {
      sum_ += finished_close_ == 0.0 ? 0.0 : last_close_ / finished_close_ - 1.0;
      ++count_;
    }
    finished_close_ = last_close_;
    has_finished_ = true;
  }
  started_ = true;
  day_ = day;
  last_close_ = candle.close;
  if (count_ == 0) return std::nullopt;
  return sum_ / static_cast<double>(count_);
}

uint64_t TurnOfMonth::warmup_period() const { return 2; }

}  // namespace ostrel
