/*
 * Averages each candle's high-low midpoint over a short and a long window and publishes both means
 * as named outputs once each exists.
 */
#include "indicators/demark/td_moving_average.hpp"

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<TdMovingAverage, IndicatorError> TdMovingAverage::create(uint64_t st1, uint64_t st2) {
  // The ordering test runs first, so when both checks fail its error is the one returned.
  if (auto error =
          require(st1 < st2, "TD moving average ST1 period must be strictly less than ST2")) {
    return *error;
  }
  if (auto error = check_window_lengths({st1, st2})) return *error;
  return TdMovingAverage(st1, st2);
}

std::optional<double> TdMovingAverage::push(const Candle& candle) {
  const double mid = midpoint(candle.high, candle.low);
  short_.push(mid);
  long_.push(mid);
  const std::optional<double> short_mean = short_.mean();
  const std::optional<double> long_mean = long_.mean();
  if (!short_mean || !long_mean) return std::nullopt;
  return components_.set({*short_mean, *long_mean});
}

std::span<const NamedOutput> TdMovingAverage::outputs() const { return components_.view(); }

// The warmup is the long window's length, st2.
uint64_t TdMovingAverage::warmup_period() const {
  return static_cast<uint64_t>(long_.window().capacity());
}

}  // namespace ostrel
