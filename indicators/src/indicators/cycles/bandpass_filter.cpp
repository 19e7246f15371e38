/*
 * Checks the period and bandwidth, then hands each close to a BandpassStage built with period n
 * and angle 4π·bandwidth. Its output is returned from the first bar.
 */
#include "indicators/cycles/bandpass_filter.hpp"

#include <numbers>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<BandpassFilter, IndicatorError> BandpassFilter::create(uint64_t n, double bandwidth) {
  if (auto error = check_window_length(n)) return *error;
  // The negated test also rejects a NaN bandwidth. With a bandwidth of 0.5, the next check
  // requires n of at least 4.
  if (!(bandwidth > 0.0 && bandwidth < 1.0)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "bandpass bandwidth must be in (0, 1)"};
  }
  // Below 8·bandwidth the angle 4π·bandwidth/n passes π/2: γ turns negative
  // and α below −1, and the filter diverges.
  if (auto error = require(static_cast<double>(n) >= 8.0 * bandwidth,
                           "bandpass period must be at least 8 times the bandwidth")) {
    return *error;
  }
  return BandpassFilter(n, bandwidth);
}

BandpassFilter::BandpassFilter(uint64_t n, double bandwidth)
    : bandpass_(static_cast<double>(n), 4.0 * std::numbers::pi * bandwidth) {}

std::optional<double> BandpassFilter::push(double close) { return bandpass_.push(close); }

uint64_t BandpassFilter::warmup_period() const { return 1; }

}  // namespace ostrel
