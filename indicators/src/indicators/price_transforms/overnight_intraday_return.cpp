/*
 * Splits candles into local calendar days by a fixed UTC offset. On each day's first bar it
 * records the open and, from the second day on, the overnight return against the previous close.
 * Each bar then reports that return and the close against the day's open.
 */
#include "indicators/price_transforms/overnight_intraday_return.hpp"

#include "kernels/civil_calendar.hpp"

namespace ostrel {

Result<OvernightIntradayReturn, IndicatorError> OvernightIntradayReturn::create(
    int32_t offset_minutes) {
  return OvernightIntradayReturn(offset_minutes);
}

std::optional<double> OvernightIntradayReturn::push(const Candle& candle) {
  const int64_t day = local_day(candle.time, offset_);
  if (!started_ || day != day_) {
    if (started_) {
      overnight_ = previous_close_ == 0.0 ? 0.0 : candle.open / previous_close_ - 1.0;
    }
    started_ = true;
    day_ = day;
    day_open_ = candle.open;
  }
  previous_close_ = candle.close;
  // Nothing is returned until a second local day begins; for example, a previous close of 100 and
  // a next-day open of 102 give 0.02.
  if (!overnight_) return std::nullopt;
  const double intraday = day_open_ == 0.0 ? 0.0 : candle.close / day_open_ - 1.0;
  return components_.set({*overnight_, intraday});
}

std::span<const NamedOutput> OvernightIntradayReturn::outputs() const {
  return components_.view();
}

uint64_t OvernightIntradayReturn::warmup_period() const { return 2; }

}  // namespace ostrel
