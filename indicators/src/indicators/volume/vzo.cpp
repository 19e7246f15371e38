/*
 * Signs each bar's volume by the close's move from the previous close, smooths signed and raw
 * volume with two exponential smoothers of length n, and reports their ratio in percent.
 */
#include "indicators/volume/vzo.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Vzo, IndicatorError> Vzo::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Vzo(n);
}

std::optional<double> Vzo::push(const Candle& candle) {
  const bool had_previous = has_previous_;
  const double previous = previous_close_;
  // The close is stored before the early return, so the first bar only seeds the comparison.
  previous_close_ = candle.close;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  double signed_volume = 0.0;
  if (candle.close > previous)
    signed_volume = candle.volume;
  else if (candle.close < previous)
    signed_volume = -candle.volume;
  const std::optional<double> direction = signed_.push(signed_volume);
  const std::optional<double> volume = volume_.push(candle.volume);
  if (!direction || !volume) return std::nullopt;
  if (*volume == 0.0) return 0.0;
  return 100.0 * *direction / *volume;
}

uint64_t Vzo::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
