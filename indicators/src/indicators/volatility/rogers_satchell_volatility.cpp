/*
 * Estimates volatility from each candle's open, high, low and close. The per-bar term
 * ln(H/C)·ln(H/O) + ln(L/C)·ln(L/O) goes into a range variance window, which averages it over n
 * bars, annualises it and returns a percentage.
 */
#include "indicators/volatility/rogers_satchell_volatility.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<RogersSatchellVolatility, IndicatorError> RogersSatchellVolatility::create(
    uint64_t n, uint64_t periods_per_year) {
  if (auto error = check_window_length(n)) return *error;
  return RogersSatchellVolatility(n, periods_per_year);
}

std::optional<double> RogersSatchellVolatility::push(const Candle& candle) {
  // Every price must have a logarithm; the low is the smallest of them.
  if (!(candle.low > 0.0)) return std::nullopt;
  const double high_close = std::log(candle.high / candle.close);
  const double high_open = std::log(candle.high / candle.open);
  const double low_close = std::log(candle.low / candle.close);
  const double low_open = std::log(candle.low / candle.open);
  // fma adds the second product to the first with a single rounding; each product is non-negative
  // when low ≤ open, close ≤ high.
  return variance_.push(std::fma(high_close, high_open, low_close * low_open));
}

uint64_t RogersSatchellVolatility::warmup_period() const { return variance_.length(); }

}  // namespace ostrel
