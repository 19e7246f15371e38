/*
 * Feeds each candle's high and low into sliding max and min windows of length n and returns their
 * midpoint once n candles have arrived.
 */
#include "indicators/price_transforms/mid_price.hpp"

#include "kernels/window_length.hpp"
#include "numeric.hpp"

namespace ostrel {

Result<MidPrice, IndicatorError> MidPrice::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return MidPrice(n);
}

std::optional<double> MidPrice::push(const Candle& candle) {
  highest_.push(candle.high);
  lowest_.push(candle.low);
  // Both windows take every candle, so checking one is enough.
  if (!highest_.full()) return std::nullopt;
  return midpoint(highest_.value(), lowest_.value());
}

uint64_t MidPrice::warmup_period() const { return n_; }

}  // namespace ostrel
