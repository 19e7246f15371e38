/*
 * Rebuilds the volume profile of the last n candles on each push once the window is full and
 * reports which third of the bins holds its point of control.
 */
#include "indicators/market_profile/profile_shape.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ProfileShape, IndicatorError> ProfileShape::create(uint64_t n, uint64_t bins) {
  if (auto error = check_window_length(n)) return *error;
  // With fewer than 3 bins, bins / 3 would be 0 and the low third empty.
  if (auto error = require(bins > 2, "profile shape needs bins >= 3")) return *error;
  if (auto error = check_window_length(bins)) return *error;
  return ProfileShape(n, bins);
}

std::optional<double> ProfileShape::push(const Candle& candle) {
  window_.push(candle);
  if (!window_.full()) return std::nullopt;
  profile_.build_volume(window_);
  // Without a range no volume is placed: every bin is 0 and the lowest wins.
  if (profile_.degenerate()) return -1.0;
  const uint64_t poc = profile_.poc();
  // For example, with 10 bins the third is 3: bins 0–2 give -1, bins 7–9 give +1, bins 3–6 give 0.
  const uint64_t third = bins_ / 3;
  if (poc < third) return -1.0;
  if (poc >= bins_ - third) return 1.0;
  return 0.0;
}

uint64_t ProfileShape::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
