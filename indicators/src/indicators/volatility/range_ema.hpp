#pragma once
// The exponential average of the range types: seeded by the plain mean of the
// first n inputs, then (1 − alpha)·value + x·alpha, unfused.

#include <cstdint>
#include <optional>

namespace ostrel {

class RangeEma {
 public:
  explicit RangeEma(uint64_t n)
      : n_(n), alpha_(2.0 / (static_cast<double>(n) + 1.0)), beta_(1.0 - alpha_) {}

  std::optional<double> push(double x) {
    if (count_ < n_) {
      sum_ += x;
      if (++count_ < n_) return std::nullopt;
      value_ = sum_ / static_cast<double>(n_);
      return value_;
    }
    value_ = beta_ * value_ + x * alpha_;
    return value_;
  }

 private:
  uint64_t n_;
  double alpha_;  // 2/(n + 1)
  double beta_;   // 1 − alpha
  double sum_ = 0.0;
  uint64_t count_ = 0;
  double value_ = 0.0;
};

}  // namespace ostrel
