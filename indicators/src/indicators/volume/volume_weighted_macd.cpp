/*
 * Turns each accepted candle into a MACD of two volume-weighted averages: both averages take every
 * bar, their difference feeds an exponential signal smoother, and macd, signal and histogram are
 * stored as the components outputs() exposes.
 */
#include "indicators/volume/volume_weighted_macd.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<VolumeWeightedMacd, IndicatorError> VolumeWeightedMacd::create(uint64_t fast, uint64_t slow,
                                                                      uint64_t signal) {
  // Lengths are checked before the fast < slow rule, and both pass before construction, whose
  // Vwma::create(...).value() calls rely on them.
  if (auto error = check_window_lengths({fast, slow, signal})) return *error;
  if (auto error = require(fast < slow, "fast period must be strictly less than slow period")) {
    return *error;
  }
  return VolumeWeightedMacd(fast, slow, signal);
}

// The lengths are valid here, so the averages build.
VolumeWeightedMacd::VolumeWeightedMacd(uint64_t fast, uint64_t slow, uint64_t signal)
    : warmup_(slow + signal - 1),
      fast_(Vwma::create(fast).value()),
      slow_(Vwma::create(slow).value()),
      signal_(signal) {}

std::optional<double> VolumeWeightedMacd::push(const Candle& candle) {
  const std::optional<double> fast = fast_.push(candle);
  const std::optional<double> slow = slow_.push(candle);
  if (!fast || !slow) return std::nullopt;
  const double macd = *fast - *slow;
  // A non-finite difference is kept out of the signal smoother so it never enters that smoother's
  // state.
  if (!std::isfinite(macd)) return std::nullopt;
  const std::optional<double> signal = signal_.push(macd);
  if (!signal) return std::nullopt;
  return components_.set({macd, *signal, macd - *signal});
}

std::span<const NamedOutput> VolumeWeightedMacd::outputs() const { return components_.view(); }

uint64_t VolumeWeightedMacd::warmup_period() const { return warmup_; }

}  // namespace ostrel
