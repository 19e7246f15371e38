/*
 * Computes the pretty good oscillator per candle. It uses a true range measured against the
 * previous close, an Sma of the close and an Ema of that range, and it repeats its last result
 * when no new one can be measured.
 */
#include "indicators/momentum/pgo.hpp"

#include <cmath>

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<Pgo, IndicatorError> Pgo::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Pgo(n);
}

std::optional<double> Pgo::push(const Candle& candle) {
  double tr = candle.high - candle.low;
  if (has_previous_) {
    // Previous close 100, high 104 and low 101 give max(3, 4, 1) = 4. The first candle uses high −
    // low alone.
    tr = fmax_inline(fmax_inline(tr, std::fabs(candle.high - previous_close_)),
                   std::fabs(candle.low - previous_close_));
  }
  previous_close_ = candle.close;
  has_previous_ = true;
  sma_.push(candle.close);
  const std::optional<double> range = range_.push(tr);
  const std::optional<double> sma = sma_.mean();
  // During warmup last_ is still empty, so this returns nothing.
  if (!range || !sma) return last_;
  // Without range nothing new is measured: the last result stands.
  if (*range > 0.0) last_ = (candle.close - *sma) / *range;
  return last_;
}

uint64_t Pgo::warmup_period() const { return sma_.window().capacity(); }

}  // namespace ostrel
