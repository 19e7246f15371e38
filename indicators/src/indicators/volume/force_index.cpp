/*
 * Feeds each bar's volume times its close-to-close change into an exponential smoother over n. The
 * first bar only stores its close and gives no value.
 */
#include "indicators/volume/force_index.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ForceIndex, IndicatorError> ForceIndex::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return ForceIndex(n);
}

std::optional<double> ForceIndex::push(const Candle& candle) {
  const bool had_previous = has_previous_;
  const double previous = previous_close_;
  previous_close_ = candle.close;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  const double raw = candle.volume * (candle.close - previous);
  // A non-finite product is dropped here so it never enters the smoother.
  if (!std::isfinite(raw)) return std::nullopt;
  return ema_.push(raw);
}

uint64_t ForceIndex::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
