#pragma once
// A window of the last n per-bar returns with running sums beside it: the sum
// of the returns (a WindowSum recomputed exactly every n pushes) and the sums
// of a few derived terms of each return (a count of losses, a sum of loss
// magnitudes, ...), kept the same way: the entering term is added, the leaving
// one subtracted, and every n pushes the sums are recomputed from the window,
// oldest first. A term sum whose window entries are all exactly zero is
// exactly zero.

#include <array>
#include <cstddef>

#include "kernels/value_window.hpp"
#include "kernels/window_sum.hpp"

namespace ostrel {

// Terms: a copyable callable with `static constexpr size_t kCount` and
// `std::array<double, kCount> operator()(double x) const`.
template <class Terms>
class ReturnWindow {
 public:
  static constexpr size_t kCount = Terms::kCount;

  explicit ReturnWindow(size_t n, Terms terms = {}) : sum_(n, 1), n_(n), terms_(terms) {
    term_sums_.fill(-0.0);
  }

  void push(double x) {
    const std::array<double, kCount> entering = terms_(x);
    if (sum_.full()) {
      const std::array<double, kCount> leaving = terms_(sum_.window().oldest());
      for (size_t k = 0; k < kCount; ++k) {
        term_sums_[k] = entering[k] + (term_sums_[k] - leaving[k]);
        nonzero_[k] -= leaving[k] != 0.0;
      }
    } else {
      for (size_t k = 0; k < kCount; ++k) term_sums_[k] = entering[k] + term_sums_[k];
    }
    for (size_t k = 0; k < kCount; ++k) nonzero_[k] += entering[k] != 0.0;
    sum_.push(x);
    if (++pushes_ == n_) recompute_terms();
    for (size_t k = 0; k < kCount; ++k) {
      if (nonzero_[k] == 0) term_sums_[k] = 0.0;
    }
  }

  bool full() const { return sum_.full(); }
  size_t capacity() const { return n_; }
  // The sum of the returns in the window.
  double sum() const { return sum_.sum(); }
  // The sum of term k over the window.
  double term_sum(size_t k) const { return term_sums_[k]; }
  const ValueWindow<double>& window() const { return sum_.window(); }

 private:
  void recompute_terms() {
    std::array<double, kCount> exact;
    exact.fill(-0.0);
    sum_.window().for_each([&](double v) {
      const std::array<double, kCount> t = terms_(v);
      for (size_t k = 0; k < kCount; ++k) exact[k] += t[k];
    });
    term_sums_ = exact;
    pushes_ = 0;
  }

  WindowSum sum_;
  size_t n_;
  Terms terms_;
  std::array<double, kCount> term_sums_;
  std::array<size_t, kCount> nonzero_{};
  size_t pushes_ = 0;
};

}  // namespace ostrel
