/*
 * Computes the choppiness index from candles. It keeps the true ranges of the last n bars in a
 * WindowSum and the highest high and lowest low in monotonic queues. Once n bars are held, it
 * returns 100·log10(sum of true ranges / range) / log10(n).
 */
#include "indicators/trend/choppiness_index.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<ChoppinessIndex, IndicatorError> ChoppinessIndex::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  // With n = 1, log10(1) = 0 would be the divisor.
  if (auto error = require(n >= 2, "choppiness index needs period >= 2")) return *error;
  return ChoppinessIndex(n);
}

ChoppinessIndex::ChoppinessIndex(uint64_t n)
    : ranges_(n), highest_(n), lowest_(n), n_(n), log_n_(std::log10(static_cast<double>(n))) {}

std::optional<double> ChoppinessIndex::push(const Candle& candle) {
  ranges_.push(true_range_.push(candle));
  highest_.push(candle.high);
  lowest_.push(candle.low);
  if (!ranges_.full()) return std::nullopt;
  const double range = highest_.value() - lowest_.value();
  // A flat window has no range to divide by and is reported as fully choppy.
  if (range == 0.0) return 100.0;
  return 100.0 * std::log10(ranges_.sum() / range) / log_n_;
}

uint64_t ChoppinessIndex::warmup_period() const { return n_; }

}  // namespace ostrel
