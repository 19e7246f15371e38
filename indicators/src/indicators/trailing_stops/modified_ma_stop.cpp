/*
 * Treats a Wilder average of the close as a stop that only ratchets with the side, up while long
 * and down while short; a close through the stop flips the side and restarts the stop at the
 * current average.
 */
#include "indicators/trailing_stops/modified_ma_stop.hpp"

#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<ModifiedMaStop, IndicatorError> ModifiedMaStop::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return ModifiedMaStop(n);
}

std::optional<double> ModifiedMaStop::push(const Candle& candle) {
  const std::optional<double> ma = average_.push(candle.close);
  if (!ma) return std::nullopt;
  const double c = candle.close;
  if (direction_ == 0.0) {
    // The first average picks the side; a close equal to it starts long.
    direction_ = c < *ma ? -1.0 : 1.0;
    stop_ = *ma;
  } else if (direction_ > 0.0) {
    stop_ = fmax_inline(stop_, *ma);
    if (c < stop_) {
      direction_ = -1.0;
      stop_ = *ma;
    }
  } else {
    stop_ = fmin_inline(stop_, *ma);
    if (c > stop_) {
      direction_ = 1.0;
      stop_ = *ma;
    }
  }
  return components_.set({stop_, direction_});
}

std::span<const NamedOutput> ModifiedMaStop::outputs() const { return components_.view(); }

uint64_t ModifiedMaStop::warmup_period() const { return n_; }

}  // namespace ostrel
