#pragma once
// The window of Aroon and AroonOscillator: the last n + 1 candles, with the
// positions (0 oldest to n newest) of the highest high and the lowest low, a
// later candle winning ties. Monotonic queues keep the newest of equal values,
// so the positions come in O(1) per bar without scanning the window.

#include <cstdint>
#include <optional>

#include "kernels/window_extremes.hpp"
#include "records.hpp"

namespace ostrel {

class AroonWindow {
 public:
  struct Lines {
    double up;
    double down;
  };

  explicit AroonWindow(uint64_t n)
      : n_(static_cast<double>(n)), highs_(n + 1), lows_(n + 1) {}

  // up = (position of the highest high)·100/n and down likewise for the
  // lowest low; none until n + 1 candles are held.
  std::optional<Lines> push(const Candle& c) {
    highs_.push(c.high);
    lows_.push(c.low);
    if (!highs_.full()) return std::nullopt;
    const double high_position = n_ - static_cast<double>(highs_.age());
    const double low_position = n_ - static_cast<double>(lows_.age());
    return Lines{high_position * 100.0 / n_, low_position * 100.0 / n_};
  }

 private:
  double n_;
  MonotonicMax highs_;
  MonotonicMin lows_;
};

}  // namespace ostrel
