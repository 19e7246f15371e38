/*
 * Wraps a relative volatility core of length n. Each close is passed straight through, and the
 * reported warm-up is 2n − 1.
 */
#include "indicators/volatility/rvi_volatility.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<RviVolatility, IndicatorError> RviVolatility::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  // Lengths below 2 are refused, so the stored warm-up 2n − 1 is at least 3.
  if (auto error = require(n >= 2, "RVI period must be >= 2")) return *error;
  return RviVolatility(n);
}

std::optional<double> RviVolatility::push(double close) { return volatility_.push(close); }

uint64_t RviVolatility::warmup_period() const { return warmup_; }

}  // namespace ostrel
