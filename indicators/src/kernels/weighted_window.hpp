#pragma once
// A window of the last n values under fixed weights (oldest first): the
// weighted sum of the full window, added oldest to newest. The weights are
// made by the owner's maker when the window first fills, so a long window
// that has seen few values costs no table of n weights.

#include <cstddef>
#include <optional>
#include <vector>

#include "kernels/value_window.hpp"

namespace ostrel {

class WeightedWindow {
 public:
  explicit WeightedWindow(size_t n) : window_(n) {}

  // The weighted sum once the window is full; none before. make() returns
  // the n weights; it runs once, on the first full window.
  template <class MakeWeights>
  std::optional<double> push(double x, MakeWeights&& make) {
    window_.push(x);
    if (!window_.full()) return std::nullopt;
    if (weights_.empty()) weights_ = make();
    double sum = -0.0;
    size_t i = 0;
    window_.for_each([&](double v) { sum += weights_[i++] * v; });
    return sum;
  }

  size_t length() const { return window_.capacity(); }

 private:
  ValueWindow<double> window_;
  std::vector<double> weights_;
};

}  // namespace ostrel
