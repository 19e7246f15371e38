/*
 * Turns each positive close into a log return against the previous accepted close and keeps the
 * last n returns in a ring. It updates the sum of absolute adjacent products incrementally: add
 * the entering product, drop the leaving one. It rebuilds the sum exactly every n pushes and
 * scales it by pi/2 once the ring is full.
 */
#include "indicators/statistics/bipower_variation.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<BipowerVariation, IndicatorError> BipowerVariation::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "bipower variation period must be >= 2")) return *error;
  return BipowerVariation(n);
}

BipowerVariation::BipowerVariation(uint64_t n) : returns_(n) {}

std::optional<double> BipowerVariation::push(double close) {
  if (!(close > 0.0)) return std::nullopt;  // log returns need a positive price
  const bool first = !previous_;
  const double r = first ? 0.0 : std::log(close / *previous_);
  previous_ = close;
  if (first) return std::nullopt;
  // The new return pairs with the current newest one. When the ring is full, the pair at indices 0
  // and 1 is removed as the push drops a return.
  if (returns_.size() > 0) {
    const double entering = std::fabs(r * returns_.newest());
    if (returns_.full()) {
      const double leaving = std::fabs(returns_[1] * returns_[0]);
      sum_ = entering + (sum_ - leaving);
      nonzero_ -= leaving != 0.0;
    } else {
      sum_ = entering + sum_;
    }
    nonzero_ += entering != 0.0;
  }
  returns_.push(r);
  // The periodic exact rebuild discards rounding drift left by the add-and-subtract updates.
  if (++pushes_ == returns_.capacity()) recompute();
  // Products that are all exactly 0 sum to exactly 0, whatever the residue.
  if (nonzero_ == 0) sum_ = 0.0;
  if (!returns_.full()) return std::nullopt;
  // The constant is pi/2. A sum left slightly negative by rounding is floored at 0.
  return 1.5707963267948966 * (sum_ < 0.0 ? 0.0 : sum_);
}

void BipowerVariation::recompute() {
  double exact = -0.0;
  for (size_t i = 1; i < returns_.size(); ++i) exact += std::fabs(returns_[i] * returns_[i - 1]);
  sum_ = exact;
  pushes_ = 0;
}

// The first accepted price yields no return, so n returns need n + 1 accepted prices; skipped
// prices delay output further.
uint64_t BipowerVariation::warmup_period() const { return returns_.capacity() + 1; }

}  // namespace ostrel
