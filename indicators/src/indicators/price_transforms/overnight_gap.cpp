#include "indicators/price_transforms/overnight_gap.hpp"

#include "kernels/civil_calendar.hpp"

namespace ostrel {

Result<OvernightGap, IndicatorError> OvernightGap::create(int32_t offset_minutes) {
  return OvernightGap(offset_minutes);
}

std::optional<double> OvernightGap::push(const Candle& candle) {
  // Local day numbers and local dates map one to one, so comparing day
  // numbers compares (year, month, day).
  const int64_t day = local_day(candle.time, offset_);
  if (started_ && day != day_) {
    gap_ = previous_close_ == 0.0 ? 0.0 : candle.open / previous_close_ - 1.0;
  }
  started_ = true;
  day_ = day;
  previous_close_ = candle.close;
  return gap_;
}

uint64_t OvernightGap::warmup_period() const { return 2; }

}  // namespace ostrel
