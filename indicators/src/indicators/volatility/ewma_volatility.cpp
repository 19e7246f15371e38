/*
 * Folds the square of each close's log return into an exponentially weighted variance and returns
 * its root.
 */
#include "indicators/volatility/ewma_volatility.hpp"

#include <cmath>

namespace ostrel {

Result<EwmaVolatility, IndicatorError> EwmaVolatility::create(double lambda) {
  if (!(lambda > 0.0 && lambda < 1.0)) {
    return IndicatorError{IndicatorError::Kind::InvalidParameter,
                          "EWMA volatility lambda must be in the open interval (0, 1)"};
  }
  return EwmaVolatility(lambda);
}

std::optional<double> EwmaVolatility::push(double close) {
  const std::optional<double> r = returns_.push(close);
  if (!r) return std::nullopt;
  // The first return seeds the variance with r²; after that, lambda 0.9, old 0.04 and r 0.1 give
  // 0.036 + 0.001 = 0.037.
  variance_ = has_variance_ ? lambda_ * variance_ + *r * (*r * complement_) : *r * *r;
  has_variance_ = true;
  return std::sqrt(variance_ < 0.0 ? 0.0 : variance_);
}

uint64_t EwmaVolatility::warmup_period() const { return 2; }

}  // namespace ostrel
