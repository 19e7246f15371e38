#pragma once
// Running window sum: O(1) per push, recomputed exactly from the window every
// 16 passes of the window (by default) so that the incremental drift stays
// bounded. Types whose definition fixes another interval pass it: 1 recomputes
// every n pushes, 0 never.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "kernels/value_window.hpp"

namespace ostrel {

class WindowSum {
 public:
  explicit WindowSum(size_t n, unsigned passes_per_recompute = 16)
      : window_(n), n_(static_cast<double>(n)), passes_per_recompute_(passes_per_recompute) {}

  void push(double x) {
    if (window_.full()) [[likely]] {
      sum_ = x + (sum_ - window_.oldest());
    } else {
      sum_ = x + sum_;
    }
    const bool pass = window_.push(x);
    if (pass && passes_per_recompute_ != 0 && ++passes_ == passes_per_recompute_) recompute();
    // x != 0.0 (either sign of zero), tested on the bits: one integer test
    // where a floating compare also branches on NaN.
    if (std::bit_cast<uint64_t>(x) << 1 != 0) [[likely]] {
      zero_run_ = 0;
    } else if (++zero_run_ >= window_.size()) {
      // A window of exact zeros sums to exactly zero, whatever the residue.
      sum_ = 0.0;
    }
  }

  bool full() const { return window_.full(); }
  double sum() const { return sum_; }
  // The mean of a full window; none before.
  std::optional<double> mean() const {
    if (!window_.full()) return std::nullopt;
    return sum_ / n_;
  }
  const ValueWindow<double>& window() const { return window_; }

 private:
  void recompute() {
    double exact = -0.0;
    window_.for_each([&](double v) { exact += v; });
    sum_ = exact;
    passes_ = 0;
  }

  ValueWindow<double> window_;
  double n_;
  unsigned passes_per_recompute_;
  double sum_ = -0.0;
  size_t zero_run_ = 0;  // length of the current run of zeros pushed
  unsigned passes_ = 0;
};

}  // namespace ostrel
