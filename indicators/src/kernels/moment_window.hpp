#pragma once
// Window of deviation moments around an anchor K, re-anchored at the window's
// mean every n pushes: O(1) per push. A window whose last n values are equal
// re-anchors at once on that value, so its variance is exactly 0 even after
// the window has moved. Built with higher moments, it also keeps the sums of
// the cubed and fourth-power deviations for skewness and kurtosis.

#include <cmath>
#include <cstddef>
#include <optional>

#include "kernels/value_window.hpp"

namespace ostrel {

class MomentWindow {
 public:
  explicit MomentWindow(size_t n, bool higher_moments = false)
      : window_(n), higher_(higher_moments) {}

  void push(double x);

  bool full() const { return window_.full(); }
  // Mean, population variance (never negative) and standard deviation of a
  // full window; none before.
  std::optional<double> mean() const;
  std::optional<double> variance() const;
  std::optional<double> stddev() const;
  // Population central moments of a full window built with higher moments,
  // from the shifted sums with mu = S1/n:
  // m3 = S3/n - 3 mu S2/n + 2 mu^3; m4 = S4/n - 4 mu S3/n + 6 mu^2 S2/n - 3 mu^4.
  std::optional<double> third_moment() const;
  std::optional<double> fourth_moment() const;
  // The running state: the anchor K and the sums of (x - K)^k, k = 1..4.
  double anchor() const { return anchor_; }
  double sum1() const { return s1_; }
  double sum2() const { return s2_; }
  double sum3() const { return s3_; }
  double sum4() const { return s4_; }
  const ValueWindow<double>& window() const { return window_; }

 private:
  void reanchor();
  // Adds a deviation from the anchor to the sums.
  void add(double d);

  ValueWindow<double> window_;
  double anchor_ = 0.0;
  double s1_ = 0.0;
  double s2_ = 0.0;
  double s3_ = 0.0;
  double s4_ = 0.0;
  size_t pushes_ = 0;
  size_t equal_run_ = 0;  // length of the current run of equal pushed values
  double last_ = 0.0;     // the last value pushed
  bool anchored_ = false;
  bool higher_;  // keep S3 and S4
};

inline void MomentWindow::push(double x) {
  if (window_.full()) [[likely]] {
    const double d = window_.oldest() - anchor_;
    s1_ -= d;
    s2_ -= d * d;
    if (higher_) {
      const double d3 = d * d * d;
      s3_ -= d3;
      s4_ -= d3 * d;
    }
  } else if (!anchored_) {
    // The first value: the window is not full before it.
    anchor_ = x;
    anchored_ = true;
  }
  window_.push(x);
  add(x - anchor_);
  ++pushes_;
  // A window whose values are all equal is exactly flat: anchored on that
  // value with zero sums, not on a computed mean an ulp away from it.
  equal_run_ = (equal_run_ > 0 && x == last_) ? equal_run_ + 1 : 1;
  last_ = x;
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

inline void MomentWindow::reanchor() {
  double sum = -0.0;
  window_.for_each([&](double v) { sum += v; });
  anchor_ = sum / static_cast<double>(window_.size());
  s1_ = 0.0;
  s2_ = 0.0;
  s3_ = 0.0;
  s4_ = 0.0;
  window_.for_each([&](double v) { add(v - anchor_); });
  pushes_ = 0;
}

inline void MomentWindow::add(double d) {
  s1_ += d;
  s2_ += d * d;
  if (higher_) {
    const double d3 = d * d * d;
    s3_ += d3;
    s4_ += d3 * d;
  }
}

inline std::optional<double> MomentWindow::mean() const {
  if (!window_.full()) return std::nullopt;
  return anchor_ + s1_ / static_cast<double>(window_.capacity());
}

inline std::optional<double> MomentWindow::variance() const {
  if (!window_.full()) return std::nullopt;
  const double n = static_cast<double>(window_.capacity());
  const double m1 = s1_ / n;
  const double v = s2_ / n - m1 * m1;
  return v < 0.0 ? 0.0 : v;
}

inline std::optional<double> MomentWindow::stddev() const {
  std::optional<double> v = variance();
  if (!v) return std::nullopt;
  return std::sqrt(*v);
}

inline std::optional<double> MomentWindow::third_moment() const {
  if (!window_.full()) return std::nullopt;
  const double n = static_cast<double>(window_.capacity());
  const double mu = s1_ / n;
  return s3_ / n - 3.0 * mu * s2_ / n + 2.0 * (mu * mu * mu);
}

inline std::optional<double> MomentWindow::fourth_moment() const {
  if (!window_.full()) return std::nullopt;
  const double n = static_cast<double>(window_.capacity());
  const double mu = s1_ / n;
  return s4_ / n - 4.0 * mu * s3_ / n + 6.0 * (mu * mu) * s2_ / n - 3.0 * (mu * mu * mu * mu);
}

}  // namespace ostrel
