/*
 * Computes full MACD per close through the shared core, storing macd, signal and their difference
 * as named components once the signal line is ready.
 */
#include "indicators/momentum/macd_indicator.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<MacdIndicator, IndicatorError> MacdIndicator::create(uint64_t fast, uint64_t slow,
                                                            uint64_t signal) {
  if (auto error = check_window_lengths({fast, slow, signal})) return *error;
  // Equal or reversed lengths fail here, which keeps fast the shorter Ema.
  if (auto error = require(fast < slow, "fast period must be strictly less than slow period")) {
    return *error;
  }
  return MacdIndicator(fast, slow, signal);
}

std::optional<double> MacdIndicator::push(double close) {
  const std::optional<MacdLines> lines = core_.push(close);
  if (!lines) return std::nullopt;
  // The third component is the histogram: macd 1.2 and signal 0.9 give 0.3.
  return components_.set({lines->macd, lines->signal, lines->macd - lines->signal});
}

std::span<const NamedOutput> MacdIndicator::outputs() const { return components_.view(); }

uint64_t MacdIndicator::warmup_period() const { return warmup_; }

}  // namespace ostrel
