/*
 * Splits bar-to-bar volume changes into rises and falls, Wilder-smooths each over n, and returns
 * the share of rises on a 0 to 100 scale.
 */
#include "indicators/volume/volume_rsi.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<VolumeRsi, IndicatorError> VolumeRsi::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return VolumeRsi(n);
}

std::optional<double> VolumeRsi::push(const Candle& candle) {
  const bool had_previous = has_previous_;
  const double change = candle.volume - previous_volume_;
  previous_volume_ = candle.volume;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  const std::optional<double> up = up_.push(change > 0.0 ? change : 0.0);
  const std::optional<double> down = down_.push(change < 0.0 ? -change : 0.0);
  if (!up || !down) return std::nullopt;
  const double total = *up + *down;
  // Unchanged volume across the smoothing gives the midpoint, 50.
  if (total == 0.0) return 50.0;
  // Example: up 3 and down 1 give 3 / 4 · 100 = 75.
  return *up / total * 100.0;
}

uint64_t VolumeRsi::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
