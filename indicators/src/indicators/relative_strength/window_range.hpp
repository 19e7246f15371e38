#pragma once
// The highest and lowest of the last n values by monotonic queues of bar
// numbers, amortised O(1) per push. Among equal values the newest survives.
// A NaN never wins: it enters the maximum as −inf and the minimum as +inf, so
// both answer what a full NaN-ignoring scan of the window would.
//
// A queue holds at most n + 1 entries but usually a handful: its ring starts
// small and doubles when it must, so a huge n costs memory only when the data
// needs it, and nothing is allocated once the ring has grown to its working
// size.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace ostrel {

template <bool kMaximum>
class RangeQueue {
 public:
  explicit RangeQueue(uint64_t n)
      : n_(n), limit_(n + 1), ring_(static_cast<size_t>(std::min<uint64_t>(limit_, 16))) {}

  void push(double x) {
    while (size_ > 0 && !beats(back().value, x)) --size_;
    if (size_ == ring_.size()) grow();
    ring_[index(size_)] = {bar_, x};
    ++size_;
    while (ring_[head_].bar + n_ <= bar_) {
      head_ = head_ + 1 == ring_.size() ? 0 : head_ + 1;
      --size_;
    }
    ++bar_;
  }

  double value() const { return ring_[head_].value; }
  bool full() const { return bar_ >= n_; }

 private:
  struct Entry {
    uint64_t bar;
    double value;
  };

  static bool beats(double a, double b) {
    if constexpr (kMaximum) return a > b;
    else return a < b;
  }
  const Entry& back() const { return ring_[index(size_ - 1)]; }
  size_t index(size_t i) const {
    const size_t at = head_ + i;
    return at >= ring_.size() ? at - ring_.size() : at;
  }
  void grow() {
    std::vector<Entry> wider(static_cast<size_t>(std::min<uint64_t>(limit_, 2 * ring_.size())));
    for (size_t i = 0; i < size_; ++i) wider[i] = ring_[index(i)];
    ring_.swap(wider);
    head_ = 0;
  }

  uint64_t n_;
  uint64_t limit_;  // n + 1: the most a queue can hold
  std::vector<Entry> ring_;
  size_t head_ = 0;
  size_t size_ = 0;
  uint64_t bar_ = 0;
};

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
  RangeQueue<true> max_;
  RangeQueue<false> min_;
};

}  // namespace ostrel
