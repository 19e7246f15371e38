#pragma once
// Strict-centre pivots: over the last 2n + 1 bars, the middle bar (n bars on
// each side) is a pivot high when its high is strictly above every other high
// of the window, and a pivot low when its low is strictly below every other
// low. Equal neighbours disqualify a pivot.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "kernels/value_window.hpp"

namespace ostrel {

class PivotWindow {
 public:
  // The span of a window of 2n + 1 bars, in 64 bits so a huge n is not turned
  // into a small window; callers bound n by the window-length rule first.
  static constexpr uint64_t span(uint64_t n) { return 2 * n + 1; }

  explicit PivotWindow(uint64_t n)
      : n_(static_cast<size_t>(n)),
        highs_(static_cast<size_t>(span(n))),
        lows_(static_cast<size_t>(span(n))) {}

  struct Centre {
    std::optional<double> high;  // the centre's high when it is a pivot high
    std::optional<double> low;   // the centre's low when it is a pivot low
  };

  // Adds a bar and judges the bar n bars back; nothing until the window is
  // full.
  Centre push(double high, double low) {
    highs_.push(high);
    lows_.push(low);
    Centre centre;
    if (!highs_.full()) return centre;
    const double h = highs_[n_];
    const double l = lows_[n_];
    if (strict_extreme(highs_, h, [](double other, double c) { return other < c; }))
      centre.high = h;
    if (strict_extreme(lows_, l, [](double other, double c) { return other > c; })) centre.low = l;
    return centre;
  }

  bool full() const { return highs_.full(); }
  // Bars between the judged centre and the newest bar.
  size_t centre_age() const { return n_; }

 private:
  template <class Beaten>
  bool strict_extreme(const ValueWindow<double>& w, double centre, Beaten beaten) const {
    for (size_t i = 0; i < w.size(); ++i) {
      if (i != n_ && !beaten(w[i], centre)) return false;
    }
    return true;
  }

  size_t n_;
  ValueWindow<double> highs_;
  ValueWindow<double> lows_;
};

}  // namespace ostrel
