/*
 * Every close feeds both the fast and the slow Zlema, even during warmup, so the two stay in step.
 * Once both have values, their difference is the macd. A third Zlema of the macd gives the signal,
 * and macd, signal and histogram are stored for outputs().
 */
#include "indicators/momentum/zero_lag_macd.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ZeroLagMacd, IndicatorError> ZeroLagMacd::create(uint64_t fast, uint64_t slow,
                                                        uint64_t signal) {
  if (auto error = check_window_lengths({fast, slow, signal})) return *error;
  // With fast equal to slow, both lines would see the same closes, and the macd would be 0 on
  // every bar.
  if (auto error = require(fast < slow, "ZeroLagMACD fast period must be strictly less than slow")) {
    return *error;
  }
  return ZeroLagMacd(slow, signal, Zlema::create(fast).value(), Zlema::create(slow).value(),
                     Zlema::create(signal).value());
}

std::optional<double> ZeroLagMacd::push(double close) {
  // Both lines are pushed before the check so that neither misses a close.
  const std::optional<double> fast = fast_.push(close);
  const std::optional<double> slow = slow_.push(close);
  if (!fast || !slow) return std::nullopt;
  const double macd = *fast - *slow;
  const std::optional<double> signal = signal_.push(macd);
  if (!signal) return std::nullopt;
  return components_.set({macd, *signal, macd - *signal});
}

std::span<const NamedOutput> ZeroLagMacd::outputs() const { return components_.view(); }

uint64_t ZeroLagMacd::warmup_period() const { return warmup_; }

}  // namespace ostrel
