/*
 * Checks that the lag lies between 1 and n - 1. Once n closes are buffered, each push recomputes
 * the window mean and the deviations from it. It divides the lag-apart cross products of the
 * deviations by their total sum of squares.
 */
#include "indicators/statistics/autocorrelation.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<Autocorrelation, IndicatorError> Autocorrelation::create(uint64_t n, uint64_t lag) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(lag >= 1, "autocorrelation lag must be >= 1")) return *error;
  // A lag below n leaves at least one pair of values lag apart.
  if (auto error = require(lag < n, "autocorrelation needs period > lag")) return *error;
  return Autocorrelation(n, lag);
}

Autocorrelation::Autocorrelation(uint64_t n, uint64_t lag) : window_(n), lag_(lag) {
  // Caps the up-front reservation for long windows; the vector still grows as needed.
  deviations_.reserve(n < kReserve ? n : kReserve);
}

std::optional<double> Autocorrelation::push(double close) {
  window_.push(close);
  if (!window_.full()) return std::nullopt;
  const size_t n = window_.size();
  // Starting at -0.0 lets a window of all -0.0 values sum to -0.0 rather than +0.0.
  double sum = -0.0;
  bool equal = true;
  const double first = window_.oldest();
  window_.for_each([&](double v) {
    sum += v;
    equal = equal && v == first;
  });
  // The mean of equal values is that value, not a quotient an ulp away from it.
  const double mean = equal ? first : sum / static_cast<double>(n);
  deviations_.clear();
  double den = 0.0;
  window_.for_each([&](double v) {
    const double d = v - mean;
    deviations_.push_back(d);
    den += d * d;
  });
  // A flat window has no variance, so 0 is returned instead of a division by zero.
  if (den == 0.0) return 0.0;
  double num = 0.0;
  // n - lag products enter the sum; with n = 5 and lag 2, the index pairs are (0,2), (1,3) and
  // (2,4). All of them are divided by the full-window sum of squares.
  for (size_t j = 0; j + lag_ < n; ++j) num += deviations_[j] * deviations_[j + lag_];
  return num / den;
}

uint64_t Autocorrelation::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
