/*
 * Computes a signed r² of the last n closes against their positions. Once the window is full, push
 * centres the closes on their mean, gathers the regression sums in one pass, and returns r²
 * carrying the sign of the slope.
 */
#include "indicators/trend/trend_strength_index.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<TrendStrengthIndex, IndicatorError> TrendStrengthIndex::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "period must be >= 2 for a regression")) return *error;
  return TrendStrengthIndex(n);
}

std::optional<double> TrendStrengthIndex::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  const double n = static_cast<double>(window_.capacity());
  double total = -0.0;
  window_.for_each([&](double v) { total += v; });
  const double mean = total / n;
  // Deviations from the mean against positions 0 (oldest) to n − 1.
  double si = 0.0, sii = 0.0, sd = 0.0, sdd = 0.0, sid = 0.0;
  double i = 0.0;
  window_.for_each([&](double v) {
    const double d = v - mean;
    si += i;
    sii += i * i;
    sd += d;
    sdd += d * d;
    sid += i * d;
    i += 1.0;
  });
  const double a = n * sdd - sd * sd;
  // Equal closes leave no variance. Here 0 is returned instead of dividing by zero, and the ≤ test
  // also catches rounding below zero.
  if (a <= 0.0) return 0.0;
  const double b = n * sii - si * si;
  const double c = n * sid - si * sd;
  // Example for closes 1, 2, 3: a = 6, b = 6 and c = 6, so r² = 36/36 = 1, returned as positive.
  const double r2 = c * c / (a * b);
  return c >= 0.0 ? r2 : -r2;
}

uint64_t TrendStrengthIndex::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
