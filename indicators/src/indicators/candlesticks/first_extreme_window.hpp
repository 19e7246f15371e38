#pragma once
// The last n closes with their oldest value and their extreme, and where in
// the window the extreme first occurs. A monotonic queue of bar numbers keeps
// equal values (only values the new one strictly beats leave its back), so its
// front is the earliest bar holding the extreme: amortised O(1) per push.
// Storage grows with the data, up to n entries per ring, and is then reused.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostrel {

// A double-ended ring whose storage grows (doubling, never beyond limit) as
// entries arrive; no allocation once it has grown to its working size.
template <class T>
class GrowingRing {
 public:
  explicit GrowingRing(size_t limit) : limit_(limit) {}

  size_t size() const { return size_; }
  const T& operator[](size_t i) const { return slots_[wrap(head_ + i)]; }
  const T& front() const { return (*this)[0]; }
  const T& back() const { return (*this)[size_ - 1]; }

  void push_back(const T& x) {
    if (size_ == slots_.size()) grow();
    slots_[wrap(head_ + size_)] = x;
    ++size_;
  }
  void pop_front() {
    head_ = wrap(head_ + 1);
    --size_;
  }
  void pop_back() { --size_; }

 private:
  size_t wrap(size_t at) const { return at >= slots_.size() ? at - slots_.size() : at; }

  void grow() {
    const size_t capacity = std::min(limit_, std::max<size_t>(16, 2 * slots_.size()));
    std::vector<T> bigger(capacity);
    for (size_t i = 0; i < size_; ++i) bigger[i] = (*this)[i];
    slots_.swap(bigger);
    head_ = 0;
  }

  std::vector<T> slots_;
  size_t limit_;
  size_t head_ = 0;
  size_t size_ = 0;
};

// Better(a, b) is true when a strictly beats b: std::greater for the highest
// close, std::less for the lowest.
template <class Better>
class FirstExtremeWindow {
 public:
  explicit FirstExtremeWindow(size_t n) : n_(n), values_(n), queue_(n) {}

  void push(double x) {
    // Room first, so that neither ring ever holds more than n entries: the
    // oldest close leaves, and so does a queued bar that falls out of the
    // window this push completes.
    if (values_.size() == n_) values_.pop_front();
    values_.push_back(x);
    while (queue_.size() > 0 && queue_.front().bar + n_ <= bar_) queue_.pop_front();
    while (queue_.size() > 0 && Better{}(x, queue_.back().value)) queue_.pop_back();
    queue_.push_back({bar_, x});
    ++bar_;
  }

  bool full() const { return values_.size() == n_; }
  double oldest() const { return values_.front(); }
  double extreme() const { return queue_.front().value; }
  // Position of the extreme's first occurrence, 0 for the oldest value; only
  // once full.
  uint64_t extreme_index() const { return queue_.front().bar - (bar_ - n_); }

 private:
  struct Entry {
    uint64_t bar;
    double value;
  };

  uint64_t n_;
  GrowingRing<double> values_;  // oldest first
  GrowingRing<Entry> queue_;    // bar numbers in the window, values not increasing by Better
  uint64_t bar_ = 0;            // pushes so far
};

}  // namespace ostrel
