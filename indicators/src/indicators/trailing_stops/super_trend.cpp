/*
 * Computes SuperTrend from candles, giving the active band as the value and a direction of +1 or
 * −1. push feeds AtrStage first and returns nothing until the ATR exists. It then builds raw bands
 * k·ATR around the bar midpoint and merges them with the previous bar's bands, close and direction
 * kept in the members. The stop is the lower band when up and the upper band when down.
 */
#include "indicators/trailing_stops/super_trend.hpp"

#include "indicators/trailing_stops/stop_support.hpp"
#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<SuperTrend, IndicatorError> SuperTrend::create(uint64_t n, double multiplier) {
  // The multiplier is tested before the length.
  if (auto error = check_stop_multiplier(multiplier)) return *error;
  if (auto error = check_window_length(n)) return *error;
  return SuperTrend(n, multiplier);
}

std::optional<double> SuperTrend::push(const Candle& candle) {
  const std::optional<double> atr = atr_.push(candle);
  if (!atr) return std::nullopt;
  const double mid = midpoint(candle.high, candle.low);
  const double basic_upper = mid + k_ * *atr;
  const double basic_lower = mid - k_ * *atr;
  const double c = candle.close;
  double upper = basic_upper;
  double lower = basic_lower;
  // On the first ATR bar the raw bands are used as they are, and the direction starts up.
  double direction = 1.0;
  if (has_bands_) {
    // The previous upper band is kept unless the new raw band is lower or the previous close broke
    // above it, so the band only falls while the trend holds.
    if (!(basic_upper < upper_ || close_ > upper_)) upper = upper_;
    if (!(basic_lower > lower_ || close_ < lower_)) lower = lower_;
    // A down trend turns up only when the close passes the final upper band, and an up trend turns
    // down only below the final lower band.
    if (direction_ < 0.0) {
      direction = c > upper ? 1.0 : -1.0;
    } else {
      direction = c < lower ? -1.0 : 1.0;
    }
  }
  upper_ = upper;
  lower_ = lower;
  close_ = c;
  direction_ = direction;
  has_bands_ = true;
  return components_.set({direction > 0.0 ? lower : upper, direction});
}

std::span<const NamedOutput> SuperTrend::outputs() const { return components_.view(); }

uint64_t SuperTrend::warmup_period() const { return atr_.length(); }

}  // namespace ostrel
