/*
 * Precomputes two-pole coefficients from α = 2/(n + 1). From the seventh close on it applies the
 * recursion; the first six closes get a 1-2-1 weighted average of the newest three closes instead.
 */
#include "indicators/cycles/instantaneous_trendline.hpp"

#include "kernels/window_length.hpp"

namespace ostrel {

Result<InstantaneousTrendline, IndicatorError> InstantaneousTrendline::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return InstantaneousTrendline(n);
}

InstantaneousTrendline::InstantaneousTrendline(uint64_t n) {
  const double alpha = 2.0 / (static_cast<double>(n) + 1.0);
  const double square = alpha * alpha;
  const double decay = 1.0 - alpha;
  a0_ = alpha - square / 4.0;
  a1_ = square / 2.0;
  a2_ = alpha - 0.75 * square;
  b1_ = 2.0 * decay;
  b2_ = decay * decay;
}

std::optional<double> InstantaneousTrendline::push(double close) {
  double it;
  if (seen_ >= 6) {
    it = a0_ * close + a1_ * x1_ - a2_ * x2_ + b1_ * it1_ - b2_ * it2_;
  } else {
    // A close that does not exist yet is taken as the newest.
    const double c1 = seen_ >= 1 ? x1_ : close;
    const double c2 = seen_ >= 2 ? x2_ : close;
    it = (c2 + (close + 2.0 * c1)) / 4.0;
    // seen_ counts only during the start, so it stops at 6.
    ++seen_;
  }
  x2_ = x1_;
  x1_ = close;
  it2_ = it1_;
  it1_ = it;
  return it;
}

uint64_t InstantaneousTrendline::warmup_period() const { return 1; }

}  // namespace ostrel
