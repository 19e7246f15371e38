/*
 * Reports only the MACD histogram per close, taking both lines from the shared core and
 * subtracting signal from macd.
 */
#include "indicators/momentum/macd_histogram.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<MacdHistogram, IndicatorError> MacdHistogram::create(uint64_t fast, uint64_t slow,
                                                            uint64_t signal) {
  if (auto error = check_window_lengths({fast, slow, signal})) return *error;
  // Equal or reversed lengths are rejected, so fast is always the shorter Ema.
  if (auto error = require(fast < slow, "fast period must be strictly less than slow period")) {
    return *error;
  }
  return MacdHistogram(fast, slow, signal);
}

std::optional<double> MacdHistogram::push(double close) {
  const std::optional<MacdLines> lines = core_.push(close);
  if (!lines) return std::nullopt;
  // Macd 1.2 and signal 0.9 give 0.3.
  return lines->macd - lines->signal;
}

uint64_t MacdHistogram::warmup_period() const { return warmup_; }

}  // namespace ostrel
