/*
 * Scores each candle with the Garman–Klass term built from its log high-low range and its log
 * open-to-close move. The term goes to a rolling range-variance window, which produces the result.
 */
#include "indicators/volatility/garman_klass_volatility.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<GarmanKlassVolatility, IndicatorError> GarmanKlassVolatility::create(
    uint64_t n, uint64_t periods_per_year) {
  if (auto error = check_window_length(n)) return *error;
  return GarmanKlassVolatility(n, periods_per_year);
}

std::optional<double> GarmanKlassVolatility::push(const Candle& candle) {
  // Every price must have a logarithm; the low is the smallest of them.
  if (!(candle.low > 0.0)) return std::nullopt;
  // For example, high 110 and low 100 give u ≈ 0.0953.
  const double u = std::log(candle.high / candle.low);
  const double v = std::log(candle.close / candle.open);
  return variance_.push(u * (u * 0.5) + v * (v * -0.3862943611198906));
}

uint64_t GarmanKlassVolatility::warmup_period() const { return variance_.length(); }

}  // namespace ostrel
