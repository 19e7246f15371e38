/*
 * Hour-of-day z-score of simple returns: each return is scored against the running mean and sample
 * variance its local hour has gathered so far, then added to that hour's Welford statistics.
 */
#include "indicators/statistics/seasonal_z_score.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<SeasonalZScore, IndicatorError> SeasonalZScore::create(int32_t offset) {
  return SeasonalZScore(offset);
}

// The offset is taken in minutes and widened to 64 bits before scaling to seconds.
SeasonalZScore::SeasonalZScore(int32_t offset)
    : offset_seconds_(static_cast<int64_t>(offset) * 60) {}

std::optional<double> SeasonalZScore::push(const Candle& candle) {
  const double close = candle.close;
  if (!previous_) {
    previous_ = close;
    return std::nullopt;
  }
  // Whole seconds, rounded toward minus infinity, shifted to local time.
  const int64_t seconds = candle.time / 1000 - (candle.time % 1000 < 0 ? 1 : 0);
  int64_t of_day = (seconds + offset_seconds_) % 86400;
  // The % result keeps the sign of the left side, so -3600 seconds gives -3600, shifted to 82800,
  // which is hour 23.
  if (of_day < 0) of_day += 86400;
  Hour& hour = hours_[static_cast<size_t>(of_day / 3600)];
  const double ret = *previous_ == 0.0 ? 0.0 : close / *previous_ - 1.0;
  const bool answers = hour.count > 1;
  double z = 0.0;
  if (answers) {
    const double variance = hour.m2 / static_cast<double>(hour.count - 1);
    if (variance > 0.0) z = (ret - hour.mean) / std::sqrt(variance);
  }
  previous_ = close;
  // The statistics update after scoring, so a return never affects its own z; an hour answers from
  // its third return on.
  ++hour.count;
  const double old_mean = hour.mean;
  hour.mean += (ret - old_mean) / static_cast<double>(hour.count);
  hour.m2 += (ret - old_mean) * (ret - hour.mean);
  if (!answers) return std::nullopt;
  return z;
}

uint64_t SeasonalZScore::warmup_period() const { return 2; }

}  // namespace ostrel
