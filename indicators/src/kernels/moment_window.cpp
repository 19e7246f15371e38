/*
 * Keeps the sums of powers of deviations from an anchor over a sliding window. Each push subtracts
 * the leaving value's terms and adds the new one's, and every capacity pushes, reanchor rebuilds
 * the sums around the window's mean. A run of capacity equal values instead resets the anchor to
 * that value with zero sums. The accessors read only these sums and the capacity, and give nothing
 * until the window is full.
 */
#include "kernels/moment_window.hpp"

#include <cmath>

namespace ostrel {

void MomentWindow::push(double x) {
  if (window_.full()) {
    // The oldest value must be read before window_.push overwrites it.
    const double d = window_.oldest() - anchor_;
    s1_ -= d;
    s2_ -= d * d;
    if (higher_) {
      const double d3 = d * d * d;
      s3_ -= d3;
      s4_ -= d3 * d;
    }
  }
  window_.push(x);
  // The first value becomes the anchor, so its own deviation is 0.
  if (!anchored_) {
    anchor_ = x;
    anchored_ = true;
  }
  const double d = x - anchor_;
  s1_ += d;
  s2_ += d * d;
  if (higher_) {
    const double d3 = d * d * d;
    s3_ += d3;
    s4_ += d3 * d;
  }
  ++pushes_;
  // A window whose values are all equal is exactly flat: anchored on that
  // value with zero sums, not on a computed mean an ulp away from it.
  equal_run_ = (equal_run_ > 0 && x == last_) ? equal_run_ + 1 : 1;
  last_ = x;
  // With capacity 3, pushes 5, 5, 5 give equal_run_ 3, so the anchor becomes 5 with all sums 0 and
  // the variance is exactly 0.
  if (equal_run_ >= window_.capacity()) {
    anchor_ = x;
    s1_ = 0.0;
    s2_ = 0.0;
    s3_ = 0.0;
    s4_ = 0.0;
    pushes_ = 0;
  } else if (pushes_ == window_.capacity()) {
    reanchor();
  }
}

void MomentWindow::reanchor() {
  // Since -0.0 is the additive identity, a window of -0.0 values sums to -0.0.
  double sum = -0.0;
  window_.for_each([&](double v) { sum += v; });
  anchor_ = sum / static_cast<double>(window_.size());
  s1_ = 0.0;
  s2_ = 0.0;
  s3_ = 0.0;
  s4_ = 0.0;
  window_.for_each([&](double v) {
    const double d = v - anchor_;
    s1_ += d;
    s2_ += d * d;
    if (higher_) {
      const double d3 = d * d * d;
      s3_ += d3;
      s4_ += d3 * d;
    }
  });
  pushes_ = 0;
}

std::optional<double> MomentWindow::mean() const {
  if (!window_.full()) return std::nullopt;
  return anchor_ + s1_ / static_cast<double>(window_.capacity());
}

std::optional<double> MomentWindow::variance() const {
  if (!window_.full()) return std::nullopt;
  const double n = static_cast<double>(window_.capacity());
  const double m1 = s1_ / n;
  // Example: window 1, 2, 3 anchored at 1 gives S1 3, S2 5, m1 1, so v = 5/3 − 1 = 2/3.
  const double v = s2_ / n - m1 * m1;
  // Rounding can make the difference slightly negative.
  return v < 0.0 ? 0.0 : v;
}

std::optional<double> MomentWindow::stddev() const {
  std::optional<double> v = variance();
  if (!v) return std::nullopt;
  return std::sqrt(*v);
}

std::optional<double> MomentWindow::third_moment() const {
  if (!window_.full()) return std::nullopt;
  const double n = static_cast<double>(window_.capacity());
  const double mu = s1_ / n;
  return s3_ / n - 3.0 * mu * s2_ / n + 2.0 * (mu * mu * mu);
}

std::optional<double> MomentWindow::fourth_moment() const {
  if (!window_.full()) return std::nullopt;
  const double n = static_cast<double>(window_.capacity());
  const double mu = s1_ / n;
  return s4_ / n - 4.0 * mu * s3_ / n + 6.0 * (mu * mu) * s2_ / n - 3.0 * (mu * mu * mu * mu);
}

}  // namespace ostrel
