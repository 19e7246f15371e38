/*
 * Computes MACD with fixed smoothing factors, once per close. Both seeded smoothers run on every
 * close, their difference feeds the signal Ema, and macd, signal and histogram are stored
 * together.
 */
#include "indicators/momentum/macd_fix.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<MacdFix, IndicatorError> MacdFix::create(uint64_t signal) {
  if (auto error = check_window_length(signal)) return *error;
  return MacdFix(signal);
}

std::optional<double> MacdFix::push(double close) {
  const std::optional<double> fast = fast_.push(close);
  const std::optional<double> slow = slow_.push(close);
  if (!fast || !slow) return std::nullopt;
  const double macd = *fast - *slow;
  // A non-finite macd never reaches the signal Ema, so the Ema's state is not corrupted by it.
  if (!std::isfinite(macd)) return std::nullopt;
  const std::optional<double> signal = signal_.push(macd);
  if (!signal) return std::nullopt;
  return components_.set({macd, *signal, macd - *signal});
}

std::span<const NamedOutput> MacdFix::outputs() const { return components_.view(); }

uint64_t MacdFix::warmup_period() const { return signal_length_ + 25; }

}  // namespace ostrel
