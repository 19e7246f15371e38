#pragma once
// The highest and lowest of the last n values by monotonic queues, with the
// rule that a NaN never wins: a NaN enters the maximum as −inf and the minimum
// as +inf, so both answer what a full NaN-ignoring scan would.

#include <cmath>
#include <cstdint>
#include <limits>

#include "kernels/window_extremes.hpp"

namespace ostrel {

class WindowRange {
 public:
  explicit WindowRange(uint64_t n) : max_(n), min_(n) {}

  void push(double x) {
    const bool nan = std::isnan(x);
    max_.push(nan ? -std::numeric_limits<double>::infinity() : x);
    min_.push(nan ? std::numeric_limits<double>::infinity() : x);
  }
  // Pushes a high to the maximum and a low to the minimum (a candle's range).
  void push(double high, double low) {
    max_.push(high);
    min_.push(low);
  }

  bool full() const { return max_.full(); }
  double highest() const { return max_.value(); }
  double lowest() const { return min_.value(); }

 private:
  MonotonicMax max_;
  MonotonicMin min_;
};

}  // namespace ostrel
