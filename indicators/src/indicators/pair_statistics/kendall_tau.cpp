/*
 * Computes Kendall's tau-b between x and y over a fixed window of pairs, keeping four running
 * counts: concordant, discordant, tied in x and tied in y. On each push, the oldest pair's
 * relations are removed before it is evicted, and the new pair's relations are added against the
 * pairs it joins. So each bar costs O(n) rather than O(n²). The counts always describe exactly the
 * pairs held in window_, which is why counting must happen before window_.push.
 */
#include "indicators/pair_statistics/kendall_tau.hpp"

#include <cmath>

#include "kernels/window_length.hpp"

namespace ostrel {

Result<KendallTau, IndicatorError> KendallTau::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  if (auto error = require(n >= 2, "Kendall tau needs period >= 2")) return *error;
  return KendallTau(n);
}

void KendallTau::count(const PairValue& a, const PairValue& b, int64_t sign) {
  // A pair equal in both x and y adds to both tie counts but to neither concordant nor discordant.
  if (a.x == b.x) ties_x_ += sign;
  if (a.y == b.y) ties_y_ += sign;
  if (a.x != b.x && a.y != b.y) {
    if ((a.x < b.x) == (a.y < b.y)) {
      concordant_ += sign;
    } else {
      discordant_ += sign;
    }
  }
}

std::optional<double> KendallTau::push(double x, double y) {
  const PairValue entering{x, y};
  const size_t size = window_.size();
  // The leaving pair is compared with every pair that stays, the entering
  // pair with every pair it joins.
  size_t first_staying = 0;
  if (window_.full()) {
    const PairValue leaving = window_.oldest();
    // Index 0 is the leaving pair itself, so the comparisons start at 1.
    for (size_t i = 1; i < size; ++i) count(leaving, window_[i], -1);
    first_staying = 1;
  }
  for (size_t i = first_staying; i < size; ++i) count(entering, window_[i], +1);
  window_.push(entering);
  if (!window_.full()) return std::nullopt;
  const int64_t n = static_cast<int64_t>(window_.size());
  // Number of distinct pairs in the window, for example 10 when n is 5.
  const int64_t pairs = n * (n - 1) / 2;
  const double denominator =
      std::sqrt(static_cast<double>(pairs - ties_x_) * static_cast<double>(pairs - ties_y_));
  // The denominator is 0 when every x (or every y) in the window is equal, because the ties then
  // account for all pairs.
  if (denominator == 0.0) return 0.0;
  const double tau = static_cast<double>(concordant_ - discordant_) / denominator;
  return tau > 1.0 ? 1.0 : (tau < -1.0 ? -1.0 : tau);
}

uint64_t KendallTau::warmup_period() const { return window_.capacity(); }

}  // namespace ostrel
