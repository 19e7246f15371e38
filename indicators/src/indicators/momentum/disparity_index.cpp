/*
 * Computes the disparity index from a window sum of the last n closes.
 */
#include "indicators/momentum/disparity_index.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<DisparityIndex, IndicatorError> DisparityIndex::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return DisparityIndex(n);
}

std::optional<double> DisparityIndex::push(double close) {
  closes_.push(close);
  const std::optional<double> sma = closes_.mean();
  if (!sma) return std::nullopt;
  // A zero Sma gives no percent scale, so it answers 0 rather than dividing by zero. E.g. close
  // 105 and Sma 100 give 5.
  if (*sma == 0.0) return 0.0;
  return (close - *sma) * 100.0 / *sma;
}

uint64_t DisparityIndex::warmup_period() const { return closes_.window().capacity(); }

}  // namespace ostrel
