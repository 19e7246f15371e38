#pragma once
// The last n spreads s = x − y of a pair, handed out oldest first in one
// contiguous block once the window is full; and the lag-one regression the
// mean-reversion types share.

#include <cstddef>
#include <span>
#include <vector>

#include "kernels/value_window.hpp"

namespace ostrel::pair_models {

class SpreadWindow {
 public:
  explicit SpreadWindow(size_t n);

  // Pushes x − y; true when the window holds n spreads, then in spreads().
  bool push(double x, double y);
  std::span<const double> spreads() const { return linear_; }
  size_t capacity() const { return window_.capacity(); }

  // Population covariance and variance over the n − 1 consecutive pairs of
  // s: a_t = s_(t−1) against b_t = s_t, or against the change s_t − s_(t−1)
  // when `changes`. Deviations from the means (a mean of equal values is that
  // value), each sum divided by n − 1.
  struct LagMoments {
    double cov;
    double var;
  };
  static LagMoments lag_moments(std::span<const double> s, bool changes);

 private:
  ValueWindow<double> window_;
  std::vector<double> linear_;  // the window oldest first, refilled per bar
};

}  // namespace ostrel::pair_models
