#pragma once
// The sample variances the volatility types state in terms of the raw sums
// S1 = Σ(x − K) and S2 = Σ(x − K)² of the re-anchored moment window.

#include <cstddef>

#include "kernels/moment_window.hpp"

namespace ostrel {

class VolatilityMoments {
 public:
  explicit VolatilityMoments(size_t n) : window_(n), n_(static_cast<double>(n)) {}

  void push(double x) { window_.push(x); }

  bool full() const { return window_.full(); }
  double s1() const { return window_.sum1(); }
  double s2() const { return window_.sum2(); }
  double n() const { return n_; }

  // (S2 − S1²/n)/(n − 1), raised to 0 when negative; n ≥ 2, window full.
  double sample_variance_of_sums() const {
    const double v = (s2() - s1() * s1() / n_) / (n_ - 1.0);
    return v < 0.0 ? 0.0 : v;
  }

  // (S2 − n·(S1/n)²)/(n − 1), raised to 0 when negative; n ≥ 2, window full.
  double sample_variance() const {
    const double m1 = s1() / n_;
    const double v = (s2() - n_ * (m1 * m1)) / (n_ - 1.0);
    return v < 0.0 ? 0.0 : v;
  }

 private:
  MomentWindow window_;
  double n_;
};

}  // namespace ostrel
