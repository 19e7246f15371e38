/*
 * Wilder's RSI of the close, computed wholly by RsiCore; the first value comes on close n + 1.
 */
#include "indicators/relative_strength/rsi.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Rsi, IndicatorError> Rsi::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Rsi(n);
}

std::optional<double> Rsi::push(double close) { return core_.push(close); }

uint64_t Rsi::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
