#pragma once
// The last n closes with their oldest value and their extreme, and where in
// the window the extreme first occurs: a monotonic queue that keeps the first
// of equal values, amortised O(1) per push.

#include <cstddef>
#include <cstdint>

#include "kernels/value_window.hpp"
#include "kernels/window_extremes.hpp"

namespace ostrel {

// Better(a, b) is true when a strictly beats b: std::greater for the highest
// close, std::less for the lowest.
template <class Better>
class FirstExtremeWindow {
 public:
  explicit FirstExtremeWindow(size_t n) : values_(n), queue_(n) {}

  void push(double x) {
    values_.push(x);
    queue_.push(x);
  }

  bool full() const { return values_.full(); }
  double oldest() const { return values_.oldest(); }
  double extreme() const { return queue_.value(); }
  // Position of the extreme's first occurrence, 0 for the oldest value; only
  // once full.
  uint64_t extreme_index() const { return values_.capacity() - 1 - queue_.age(); }

 private:
  ValueWindow<double> values_;
  MonotonicExtreme<Better, Ties::First> queue_;
};

}  // namespace ostrel
