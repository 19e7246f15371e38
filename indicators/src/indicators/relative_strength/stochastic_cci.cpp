/*
 * Feeds each candle's typical price to an n-bar CciCore and reports where the CCI lies within the
 * range of its last n values, from 0 to 100.
 */
#include "indicators/relative_strength/stochastic_cci.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<StochasticCci, IndicatorError> StochasticCci::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return StochasticCci(n);
}

std::optional<double> StochasticCci::push(const Candle& candle) {
  const std::optional<double> cci = cci_.push(typical_price(candle.high, candle.low, candle.close));
  if (!cci) return std::nullopt;
  range_.push(*cci);
  if (!range_.full()) return std::nullopt;
  const double hi = range_.highest();
  const double lo = range_.lowest();
  // A flat CCI window gives 50 instead of 0/0.
  if (hi - lo == 0.0) return 50.0;
  return (*cci - lo) / (hi - lo) * 100.0;
}

uint64_t StochasticCci::warmup_period() const { return 2 * n_ - 1; }

}  // namespace ostrel
