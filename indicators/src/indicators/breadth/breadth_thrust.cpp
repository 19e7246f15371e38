/*
 * Feeds each bar's advancing share to an n-bar exponential smoother; n is checked before
 * construction, and the warmup is n.
 */
#include "indicators/breadth/breadth_thrust.hpp"

#include "indicators/breadth/breadth_counts.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<BreadthThrust, IndicatorError> BreadthThrust::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return BreadthThrust(n);
}

BreadthThrust::BreadthThrust(uint64_t n) : ema_(n), n_(n) {}

std::optional<double> BreadthThrust::push(const ValidCrossSection& section) {
  // Every valid cross-section feeds the smoother, even one where no member moved, which
  // contributes 0 / 1 = 0.
  return ema_.push(BreadthCounts::of(section).advancing_share());
}

uint64_t BreadthThrust::warmup_period() const { return n_; }

}  // namespace ostrel
