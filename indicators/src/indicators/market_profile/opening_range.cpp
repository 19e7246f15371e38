/*
 * Keeps the highest high and lowest low of the first n candles pushed, then freezes them; every
 * push publishes that high and low and the close minus their midpoint.
 */
#include "indicators/market_profile/opening_range.hpp"

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<OpeningRange, IndicatorError> OpeningRange::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return OpeningRange(n);
}

std::optional<double> OpeningRange::push(const Candle& candle) {
  if (count_ < n_) {
    if (candle.high > high_) high_ = candle.high;
    if (candle.low < low_) low_ = candle.low;
    ++count_;
  }
  // The first push always replaces both infinite starting bounds, so the midpoint and distance are
  // finite from the first value on.
  return components_.set({high_, low_, candle.close - midpoint(high_, low_)});
}

std::span<const NamedOutput> OpeningRange::outputs() const { return components_.view(); }

uint64_t OpeningRange::warmup_period() const { return 1; }

}  // namespace ostrel
