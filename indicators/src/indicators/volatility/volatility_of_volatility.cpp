/*
 * Gives the sample deviation over w2 bars of the w1-bar sample deviation of log returns by
 * chaining a log-return stage into two moment windows. Each stage yields nothing until the one
 * before it is full.
 */
#include "indicators/volatility/volatility_of_volatility.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<VolatilityOfVolatility, IndicatorError> VolatilityOfVolatility::create(uint64_t w1,
                                                                              uint64_t w2) {
  if (auto error = check_window_lengths({w1, w2})) return *error;
  if (auto error = require(w1 >= 2 && w2 >= 2, "vol-of-vol windows must both be >= 2"))
    return *error;
  return VolatilityOfVolatility(w1, w2);
}

std::optional<double> VolatilityOfVolatility::push(double close) {
  const std::optional<double> r = returns_.push(close);
  if (!r) return std::nullopt;
  inner_.push(*r);
  if (!inner_.full()) return std::nullopt;
  // The outer window starts filling only when the inner one is full. So the first result comes
  // after w1 + w2 − 1 returns: with w1 = w2 = 2, at the third return.
  outer_.push(std::sqrt(inner_.sample_variance()));
  if (!outer_.full()) return std::nullopt;
  return std::sqrt(outer_.sample_variance());
}

uint64_t VolatilityOfVolatility::warmup_period() const { return warmup_; }

}  // namespace ostrel
