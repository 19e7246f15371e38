/*
 * Runs the Elder impulse. Each close feeds a trend Ema and a MACD core, and the answer compares
 * both the Ema and the MACD histogram with their previous values. The first bar where both stages
 * have values only records them.
 */
#include "indicators/momentum/elder_impulse.hpp"

#include <algorithm>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ElderImpulse, IndicatorError> ElderImpulse::create(uint64_t trend, uint64_t fast,
                                                          uint64_t slow, uint64_t signal) {
  if (auto error = check_window_lengths({trend, fast, slow, signal})) return *error;
  if (auto error = require(fast < slow, "fast period must be strictly less than slow period")) {
    return *error;
  }
  return ElderImpulse(trend, fast, slow, signal);
}

// Warmup is one bar past the later of the two stages; e.g. trend 13, slow 26 and signal 9 give
// max(13, 34) + 1 = 35.
ElderImpulse::ElderImpulse(uint64_t trend, uint64_t fast, uint64_t slow, uint64_t signal)
    : warmup_(std::max(trend, slow + signal - 1) + 1), trend_(trend), macd_(fast, slow, signal) {}

std::optional<double> ElderImpulse::push(double close) {
  const std::optional<double> trend = trend_.push(close);
  const std::optional<MacdLines> lines = macd_.push(close);
  if (!trend || !lines) return std::nullopt;
  const double histogram = lines->macd - lines->signal;
  // The previous values are copied before they are overwritten, so this bar is compared with the
  // last one and not with itself.
  const bool had_previous = has_previous_;
  const double previous_trend = previous_trend_;
  const double previous_histogram = previous_histogram_;
  previous_trend_ = *trend;
  previous_histogram_ = histogram;
  has_previous_ = true;
  if (!had_previous) return std::nullopt;
  if (*trend > previous_trend && histogram > previous_histogram) return 1.0;
  if (*trend < previous_trend && histogram < previous_histogram) return -1.0;
  return 0.0;
}

uint64_t ElderImpulse::warmup_period() const { return warmup_; }

}  // namespace ostrel
