/*
 * Turns each candle into its typical price and passes it to a CciCore of length n, which answers
 * nothing until n prices are in.
 */
#include "indicators/relative_strength/cci.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Cci, IndicatorError> Cci::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Cci(n);
}

std::optional<double> Cci::push(const Candle& candle) {
  return cci_.push(typical_price(candle.high, candle.low, candle.close));
}

uint64_t Cci::warmup_period() const { return n_; }

}  // namespace ostrel
