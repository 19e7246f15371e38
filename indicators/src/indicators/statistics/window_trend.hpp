#pragma once
// Least-squares line of a window of values against their bar position
// (x = 0 for the oldest), recomputed from the window on every query. Values
// are measured from the oldest one for stability.

#include <cstddef>

#include "kernels/value_window.hpp"

namespace ostrel {

class WindowTrend {
 public:
  explicit WindowTrend(size_t n);

  void push(double y) { window_.push(y); }
  bool full() const { return window_.full(); }
  // Σ (x - x̄)(y - ȳ) of a full window.
  double covariation() const;
  // Σ r², r = y - ȳ - slope (x - x̄) with slope = Σ (x - x̄)(y - ȳ) / (D/n).
  double residual_sum() const;
  const ValueWindow<double>& window() const { return window_; }

 private:
  double mean_from_oldest() const;  // ȳ of the values less the oldest

  ValueWindow<double> window_;
  double n_;
  double x_mean_;  // (n - 1)/2
  double sxx_;     // D/n, D = (n - 1)n(2n - 1)/6 · n - (n(n - 1)/2)²
};

}  // namespace ostrel
