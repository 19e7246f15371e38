/*
 * Rolling realized volatility: each positive price after the first gives a log return whose square
 * enters a running sum, and the root of that sum is returned once n squares are held.
 */
#include "indicators/statistics/realized_volatility.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<RealizedVolatility, IndicatorError> RealizedVolatility::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return RealizedVolatility(n);
}

RealizedVolatility::RealizedVolatility(uint64_t n) : squares_(n, 1) {}

std::optional<double> RealizedVolatility::push(double close) {
  if (!(close > 0.0)) return std::nullopt;  // log returns need a positive price
  const bool first = !previous_;
  const double r = first ? 0.0 : std::log(close / *previous_);
  previous_ = close;
  // The first accepted price only seeds previous_, which is why warm-up is n + 1.
  if (first) return std::nullopt;
  squares_.push(r * r);
  if (!squares_.full()) return std::nullopt;
  const double sum = squares_.sum();
  // The clamp keeps std::sqrt from seeing a sum below 0.
  return std::sqrt(sum < 0.0 ? 0.0 : sum);
}

uint64_t RealizedVolatility::warmup_period() const { return squares_.window().capacity() + 1; }

}  // namespace ostrel
