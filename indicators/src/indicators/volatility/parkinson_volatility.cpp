#include "indicators/volatility/parkinson_volatility.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ParkinsonVolatility, IndicatorError> ParkinsonVolatility::create(uint64_t n,
                                                                        uint64_t periods_per_year) {
  if (auto error = check_window_length(n)) return *error;
  return ParkinsonVolatility(n, periods_per_year);
}

std::optional<double> ParkinsonVolatility::push(const Candle& candle) {
  // Every price must have a logarithm; the low is the smallest of them.
  if (!(candle.low > 0.0)) return std::nullopt;
  const double u = std::log(candle.high / candle.low);
  return variance_.push(u * u);
}

uint64_t ParkinsonVolatility::warmup_period() const { return variance_.length(); }

}  // namespace ostrel
