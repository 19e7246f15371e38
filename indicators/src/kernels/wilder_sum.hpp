#pragma once
// Wilder's running sum: the plain sum of the first n inputs, then
// S ← S − S/n + x for every later input (evaluated as (S − S/n) + x). It keeps
// the scale of an n-bar sum, unlike Wilder's average, which keeps a mean.

#include <cstdint>
#include <optional>

namespace ostrel {

class WilderSum {
 public:
  explicit WilderSum(uint64_t n) : n_(n), nd_(static_cast<double>(n)) {}

  // The sum after x; none while fewer than n inputs were summed.
  std::optional<double> push(double x) {
    if (count_ < n_) {
      sum_ += x;
      if (++count_ < n_) return std::nullopt;
      return sum_;
    }
    sum_ = sum_ - sum_ / nd_ + x;
    return sum_;
  }

  bool ready() const { return count_ == n_; }
  double value() const { return sum_; }
  uint64_t length() const { return n_; }

 private:
  uint64_t n_;
  double nd_;
  double sum_ = 0.0;
  uint64_t count_ = 0;
};

}  // namespace ostrel
