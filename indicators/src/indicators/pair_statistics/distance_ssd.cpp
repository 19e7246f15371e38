/*
 * Keeps the last n raw pairs. It rescales both series by their oldest values and sums the squared
 * gaps.
 */
#include "indicators/pair_statistics/distance_ssd.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<DistanceSsd, IndicatorError> DistanceSsd::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "distance SSD needs period >= 2")) return *error;
  return DistanceSsd(n);
}

std::optional<double> DistanceSsd::push(double x, double y) {
  window_.push({x, y});
  if (!window_.full()) return std::nullopt;
  const PairValue base = window_.oldest();
  // A zero base cannot be rescaled, so 0 is returned.
  if (base.x == 0.0 || base.y == 0.0) return 0.0;
  double total = 0.0;
  window_.for_each([&](const PairValue& p) {
    // The oldest bar always contributes 0. For example, bases 10 and 20 with a later pair (11, 21)
    // add (1.1 − 1.05)² = 0.0025.
    const double gap = p.x / base.x - p.y / base.y;
    total += gap * gap;
  });
  return total;
}

uint64_t DistanceSsd::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
