#pragma once
// Window of deviation moments around an anchor K, re-anchored at the window's
// mean every n pushes: O(1) per push. A window whose last n values are equal
// re-anchors at once on that value, so its variance is exactly 0 even after
// the window has moved. Built with higher moments, it also keeps the sums of
// the cubed and fourth-power deviations for skewness and kurtosis.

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

}  // namespace ostrel
