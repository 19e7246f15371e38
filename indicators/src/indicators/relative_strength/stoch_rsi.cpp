/*
 * Feeds closes to an r-length RsiCore and reports where each RSI lies between the highest and
 * lowest of the last k RSI values, from 0 to 100.
 */
#include "indicators/relative_strength/stoch_rsi.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<StochRsi, IndicatorError> StochRsi::create(uint64_t r, uint64_t k) {
  if (auto error = check_window_lengths({r, k})) return *error;
  return StochRsi(r, k);
}

std::optional<double> StochRsi::push(double close) {
  const std::optional<double> rsi = rsi_.push(close);
  if (!rsi) return std::nullopt;
  range_.push(*rsi);
  if (!range_.full()) return std::nullopt;
  const double hi = range_.highest();
  const double lo = range_.lowest();
  // A flat RSI window gives 50 instead of 0/0.
  if (hi - lo == 0.0) return 50.0;
  return (*rsi - lo) * 100.0 / (hi - lo);
}

uint64_t StochRsi::warmup_period() const { return warmup_; }

}  // namespace ostrel
