/*
 * Weights each candle's volume by close minus open over its range, averages that over n bars, and
 * expresses it per 100 of mean volume.
 */
#include "indicators/demark/td_pressure.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<TdPressure, IndicatorError> TdPressure::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return TdPressure(n);
}

std::optional<double> TdPressure::push(const Candle& candle) {
  const double range = candle.high - candle.low;
  // A zero or negative range contributes 0 instead of dividing; e.g. volume 100, open 10, close
  // 11, high 12, low 10 gives 100 * 1 / 2 = 50.
  const double p = range <= 0.0 ? 0.0 : candle.volume * (candle.close - candle.open) / range;
  pressures_.push(p);
  volumes_.push(candle.volume);
  if (!pressures_.full()) return std::nullopt;
  double p_sum = -0.0;
  double volume_sum = -0.0;
  pressures_.for_each([&](double x) { p_sum += x; });
  volumes_.for_each([&](double x) { volume_sum += x; });
  const double mean_volume = volume_sum / n_;
  // All-zero volume over the window answers 0 rather than dividing by zero.
  if (mean_volume == 0.0) return 0.0;
  return p_sum / n_ * 100.0 / mean_volume;
}

uint64_t TdPressure::warmup_period() const { return static_cast<uint64_t>(volumes_.capacity()); }

}  // namespace ostrel
