/*
 * Chains two windows: a rolling maximum of the last n closes turns each close into a squared
 * percentage drawdown, and a running sum of the last n squares gives the root mean square.
 */
#include "indicators/risk_ratios/ulcer_index.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<UlcerIndex, IndicatorError> UlcerIndex::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return UlcerIndex(n);
}

std::optional<double> UlcerIndex::push(double x) {
  maximum_.push(x);
  if (!maximum_.full()) return std::nullopt;
  const double m = maximum_.value();
  double square = 0.0;
  // A zero maximum leaves the square at 0 instead of dividing by zero.
  if (m != 0.0) {
    // A close of 90 under a maximum of 100 gives -10 percent, squared to 100.
    const double percent = 100.0 * (x - m) / m;
    square = percent * percent;
  }
  squares_.push(square);
  if (!squares_.full()) return std::nullopt;
  // Rounding can leave a running sum of squares a hair below 0.
  const double mean = squares_.sum() / static_cast<double>(squares_.window().capacity());
  return std::sqrt(mean > 0.0 ? mean : 0.0);
}

// The maximum needs n levels before the first square, and the squares need n more minus the shared
// one, so n = 3 first outputs on push 5.
uint64_t UlcerIndex::warmup_period() const { return 2 * squares_.window().capacity() - 1; }

}  // namespace ostrel
