#pragma once
// A re-anchored window of deviation moments whose raw sums S1 = Σ(x − K) and
// S2 = Σ(x − K)² are visible, for the sample variances the volatility types
// state in terms of those sums. Same pushes, re-anchoring and flat-window rule
// as the moment window kernel.

#include <cstddef>
#include <optional>

#include "kernels/value_window.hpp"

namespace ostrel {

class VolatilityMoments {
 public:
  explicit VolatilityMoments(size_t n) : window_(n), n_(static_cast<double>(n)) {}

  void push(double x) {
    if (window_.full()) {
      const double d = window_.oldest() - anchor_;
      s1_ -= d;
      s2_ -= d * d;
    }
    window_.push(x);
    if (!anchored_) {
      anchor_ = x;
      anchored_ = true;
    }
    const double d = x - anchor_;
    s1_ += d;
    s2_ += d * d;
    ++pushes_;
    // A window of n equal values is exactly flat: anchored on the value.
    equal_run_ = (equal_run_ > 0 && x == last_) ? equal_run_ + 1 : 1;
    last_ = x;
    if (equal_run_ >= window_.capacity()) {
      anchor_ = x;
      s1_ = 0.0;
      s2_ = 0.0;
      pushes_ = 0;
    } else if (pushes_ == window_.capacity()) {
      reanchor();
    }
  }

  bool full() const { return window_.full(); }
  double s1() const { return s1_; }
  double s2() const { return s2_; }
  double n() const { return n_; }

  // (S2 − S1²/n)/(n − 1), raised to 0 when negative; n ≥ 2, window full.
  double sample_variance_of_sums() const {
    const double v = (s2_ - s1_ * s1_ / n_) / (n_ - 1.0);
    return v < 0.0 ? 0.0 : v;
  }

  // (S2 − n·(S1/n)²)/(n − 1), raised to 0 when negative; n ≥ 2, window full.
  double sample_variance() const {
    const double m1 = s1_ / n_;
    const double v = (s2_ - n_ * (m1 * m1)) / (n_ - 1.0);
    return v < 0.0 ? 0.0 : v;
  }

 private:
  void reanchor() {
    double sum = -0.0;
    window_.for_each([&](double v) { sum += v; });
    anchor_ = sum / static_cast<double>(window_.size());
    s1_ = 0.0;
    s2_ = 0.0;
    window_.for_each([&](double v) {
      const double d = v - anchor_;
      s1_ += d;
      s2_ += d * d;
    });
    pushes_ = 0;
  }

  ValueWindow<double> window_;
  double n_;
  double anchor_ = 0.0;
  double s1_ = 0.0;
  double s2_ = 0.0;
  size_t pushes_ = 0;
  size_t equal_run_ = 0;
  double last_ = 0.0;
  bool anchored_ = false;
};

}  // namespace ostrel
