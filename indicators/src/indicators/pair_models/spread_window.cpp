/*
 * Maintains a ring of the last n spreads. Once it is full, each push copies the ring oldest first
 * into a contiguous vector that spreads() exposes until the next push. lag_moments is a pure
 * function of such a span, so callers push first and then pass spreads() in.
 */
#include "indicators/pair_models/spread_window.hpp"

namespace ostrel::pair_models {

SpreadWindow::SpreadWindow(size_t n) : window_(n) {
  // The reservation is capped at the window's initial slot count.
  linear_.reserve(n < ValueWindow<double>::kInitialSlots ? n : ValueWindow<double>::kInitialSlots);
}

bool SpreadWindow::push(double x, double y) {
  window_.push(x - y);
  if (!window_.full()) return false;
  linear_.clear();
  // The copy is redone every bar so the span starts at the oldest spread.
  window_.for_each([&](double s) { linear_.push_back(s); });
  return true;
}

SpreadWindow::LagMoments SpreadWindow::lag_moments(std::span<const double> s, bool changes) {
  // Needs at least 2 spreads. Callers guarantee this with n ≥ 3.
  const size_t m = s.size() - 1;
  const double count = static_cast<double>(m);
  auto b_at = [&](size_t t) { return changes ? s[t] - s[t - 1] : s[t]; };
  double sum_a = -0.0;
  double sum_b = -0.0;
  bool equal_a = true;
  bool equal_b = true;
  // The first b is taken at t = 1, the first index that has a predecessor.
  const double first_b = b_at(1);
  for (size_t t = 1; t <= m; ++t) {
    const double b = b_at(t);
    sum_a += s[t - 1];
    sum_b += b;
    equal_a = equal_a && s[t - 1] == s[0];
    equal_b = equal_b && b == first_b;
  }
  // The mean of equal values is that value, so the deviations of a flat series are exactly 0 and
  // the variance checks in callers see 0.
  const double mean_a = equal_a ? s[0] : sum_a / count;
  const double mean_b = equal_b ? first_b : sum_b / count;
  double saa = 0.0;
  double sab = 0.0;
  for (size_t t = 1; t <= m; ++t) {
    const double da = s[t - 1] - mean_a;
    const double db = b_at(t) - mean_b;
    saa += da * da;
    sab += da * db;
  }
  return {sab / count, saa / count};
}

}  // namespace ostrel::pair_models
