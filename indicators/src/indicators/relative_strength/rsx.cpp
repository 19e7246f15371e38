/*
 * Passes each close-to-close change and its absolute value through three double-smoothing stages,
 * then maps their ratio from [−1, 1] onto [0, 100].
 */
#include "indicators/relative_strength/rsx.hpp"

#include <cmath>

#include "indicators/relative_strength/limit_range.hpp"
#include "kernels/window_length.hpp"

namespace ostrel {

Result<Rsx, IndicatorError> Rsx::create(uint64_t n) {
  if (auto error = check_window_length(n)) return *error;
  return Rsx(n);
}

// With n = 4, c1 = 3/6 = 0.5 and c2 = 0.5.
Rsx::Rsx(uint64_t n) : n_(n), c1_(3.0 / (static_cast<double>(n) + 2.0)), c2_(1.0 - c1_) {}

double Rsx::stage(Stage& s, double input) const {
  s.a = c1_ * input + c2_ * s.a;
  s.b = c1_ * s.a + c2_ * s.b;
  return 1.5 * s.a - 0.5 * s.b;
}

std::optional<double> Rsx::push(double close) {
  if (!has_previous_) {
    previous_ = close;
    has_previous_ = true;
    return std::nullopt;
  }
  double change = close - previous_;
  double magnitude = std::fabs(change);
  previous_ = close;
  for (Stage& s : change_stages_) change = stage(s, change);
  for (Stage& s : magnitude_stages_) magnitude = stage(s, magnitude);
  // The count stops at n. The first n − 1 changes only warm the stages, and from the n-th change
  // on a value is returned.
  if (changes_ < n_) ++changes_;
  if (changes_ < n_) return std::nullopt;
  // The negated test also sends a NaN magnitude to 50.
  if (!(magnitude > 0.0)) return 50.0;
  return limit_to_range(((change / magnitude) + 1.0) * 50.0, 0.0, 100.0);
}

uint64_t Rsx::warmup_period() const { return n_ + 1; }

}  // namespace ostrel
