#pragma once
// Highest and lowest value over a window: by full scan, or by monotonic queues
// of bar numbers (amortised O(1) per bar).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "kernels/value_window.hpp"
#include "numeric.hpp"

namespace ostrel {

// Full scans; a NaN never wins.
inline double window_max(const ValueWindow<double>& w) {
  double m = -std::numeric_limits<double>::infinity();
  w.for_each([&](double v) { m = fmax_inline(m, v); });
  return m;
}

inline double window_min(const ValueWindow<double>& w) {
  double m = std::numeric_limits<double>::infinity();
  w.for_each([&](double v) { m = fmin_inline(m, v); });
  return m;
}

// Which of equal extremes a queue answers with: the newest (a queued value
// leaves when the new one is not worse, NaN included), or the first
// occurrence (a queued value leaves only when the new one strictly beats it).
enum class Ties { Newest, First };

// What a NaN counts as: compared as it is (it then wins while it is the
// newest value, Ties::Newest), or as the worst value, so that it never wins
// and the queue answers what a NaN-ignoring scan of the window would.
enum class Nans { Compared, NeverWin };

// The extreme of the last n bars by a monotonic queue. Better(a, b) is true
// when a beats b: std::greater for the maximum, std::less for the minimum.
template <class Better, Ties kTies = Ties::Newest, Nans kNans = Nans::Compared>
class MonotonicExtreme {
 public:
  // The queue holds at most min(n, bars pushed) + 1 entries; its ring starts
  // small and doubles (up to n + 1) as the data needs it.
  explicit MonotonicExtreme(size_t n) : n_(n), ring_(n < kInitialSlots ? n + 1 : kInitialSlots) {}

  void push(double x) {
    if constexpr (kNans == Nans::NeverWin) {
      if (std::isnan(x)) x = kWorst;
    }
    while (size_ > 0 && leaves(at_back().value, x)) pop_back();
    push_back({bar_, x});
    while (front().bar + n_ <= bar_) pop_front();
    ++bar_;
  }

  // The extreme of the bars pushed so far, at most the last n.
  double value() const { return front().value; }
  // Bars between the extreme and the newest bar (0 when the newest is it).
  uint64_t age() const { return bar_ - 1 - front().bar; }
  // True once n bars were pushed.
  bool full() const { return bar_ >= n_; }

 private:
  struct Entry {
    uint64_t bar;
    double value;
  };

  static constexpr double kWorst = Better{}(0.0, 1.0) ? std::numeric_limits<double>::infinity()
                                                      : -std::numeric_limits<double>::infinity();

  static bool leaves(double queued, double x) {
    if constexpr (kTies == Ties::Newest) return !Better{}(queued, x);
    else return Better{}(x, queued);
  }

  const Entry& front() const { return ring_[head_]; }
  const Entry& at_back() const { return ring_[index(size_ - 1)]; }
  void pop_back() { --size_; }
  void pop_front() {
    head_ = head_ + 1 == ring_.size() ? 0 : head_ + 1;
    --size_;
  }
  void push_back(Entry e) {
    if (size_ == ring_.size()) grow();
    ring_[index(size_)] = e;
    ++size_;
  }
  size_t index(size_t i) const {
    size_t at = head_ + i;
    return at >= ring_.size() ? at - ring_.size() : at;
  }

  // Re-lays the entries from the front at 0 in a ring twice as large.
  void grow() {
    const size_t larger = ring_.size() > n_ / 2 ? n_ + 1 : 2 * ring_.size();
    std::vector<Entry> next(larger);
    for (size_t i = 0; i < size_; ++i) next[i] = ring_[index(i)];
    ring_ = std::move(next);
    head_ = 0;
  }

  static constexpr size_t kInitialSlots = 64;
  uint64_t n_;
  std::vector<Entry> ring_;
  size_t head_ = 0;
  size_t size_ = 0;
  uint64_t bar_ = 0;
};

using MonotonicMax = MonotonicExtreme<std::greater<double>>;
using MonotonicMin = MonotonicExtreme<std::less<double>>;

// The highest and lowest of the last n values, where a NaN never wins.
class WindowRange {
 public:
  explicit WindowRange(size_t n) : max_(n), min_(n) {}

  void push(double x) {
    max_.push(x);
    min_.push(x);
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
  MonotonicExtreme<std::greater<double>, Ties::Newest, Nans::NeverWin> max_;
  MonotonicExtreme<std::less<double>, Ties::Newest, Nans::NeverWin> min_;
};

}  // namespace ostrel
