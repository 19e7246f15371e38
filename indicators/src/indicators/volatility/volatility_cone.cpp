/*
 * Places the current realised volatility within its own recent history. Closes become log returns,
 * and a moment window of `window` returns gives the sample standard deviation. A sorted history of
 * `lookback` such values supplies the minimum, median, maximum and the percentile rank of the
 * current value. The last result is kept in value_.
 */
#include "indicators/volatility/volatility_cone.hpp"

#include <algorithm>
#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<VolatilityCone, IndicatorError> VolatilityCone::create(uint64_t window, uint64_t lookback) {
  if (auto error = check_window_lengths({window, lookback})) return *error;
  // A window of one return would leave the sample variance undefined.
  if (auto error = require(window >= 2 && lookback >= 2,
                           "volatility cone window and lookback must both be >= 2")) {
    return *error;
  }
  return VolatilityCone(window, lookback);
}

std::optional<double> VolatilityCone::push(const Candle& candle) {
  // A close without a logarithm changes nothing and repeats the last value.
  if (!LogReturnStage::accepts(candle.close)) return value_;
  const std::optional<double> r = returns_.push(candle.close);
  // The first accepted close gives no return, so output starts no earlier than the second.
  if (!r) return std::nullopt;
  moments_.push(*r);
  if (!moments_.full()) return std::nullopt;
  const double current = std::sqrt(moments_.sample_variance());
  history_.push(current);
  if (!history_.full()) return std::nullopt;
  const std::vector<double>& sorted = history_.sorted();
  // Counts history values ≤ current, ties included; since current is in the history the rank is at
  // least 100/lookback, e.g. lookback 4 with current the second smallest gives 50.
  const auto at_most = std::upper_bound(sorted.begin(), sorted.end(), current) - sorted.begin();
  const double lookback = static_cast<double>(sorted.size());
  const double percentile = 100.0 * static_cast<double>(at_most) / lookback;
  // Stored so that a later refused close can repeat it.
  value_ =
      components_.set({current, sorted.front(), *history_.median(), sorted.back(), percentile});
  return value_;
}

std::span<const NamedOutput> VolatilityCone::outputs() const { return components_.view(); }

uint64_t VolatilityCone::warmup_period() const { return warmup_; }

}  // namespace ostrel
