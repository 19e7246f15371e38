#pragma once
// Drawdown bookkeeping shared by the drawdown ratios: the compounded equity
// curve of a returns window and the drawdown episodes of a curve.

#include <cmath>

#include "kernels/value_window.hpp"
#include "numeric.hpp"

namespace ostrel {

// Calls f(E_i) for the curve E_0 = 1, E_i = E_(i-1)(1 + r_i) over the returns
// of the window, oldest first (E_0 itself is not passed).
template <class F>
void for_each_compounded(const ValueWindow<double>& returns, F&& f) {
  double equity = 1.0;
  returns.for_each([&](double r) {
    equity = equity * (1.0 + r);
    f(equity);
  });
}

// Drawdown episodes of a curve fed value by value. An episode opens when the
// curve falls below the running peak and closes when it reaches a value not
// below that peak; it is reported as (peak at its start, trough). An episode
// still open at the end is reported by finish().
class DrawdownEpisodes {
 public:
  explicit DrawdownEpisodes(double initial_peak) : peak_(initial_peak) {}

  template <class F>
  void push(double v, F&& on_episode) {
    if (open_) {
      if (v >= peak_) {
        on_episode(peak_, trough_);
        open_ = false;
        peak_ = v;
      } else {
        trough_ = fmin_inline(trough_, v);
      }
    } else if (v < peak_) {
      open_ = true;
      trough_ = v;
    } else {
      peak_ = fmax_inline(peak_, v);
    }
  }

  template <class F>
  void finish(F&& on_episode) {
    if (open_) on_episode(peak_, trough_);
    open_ = false;
  }

 private:
  double peak_;
  double trough_ = 0.0;
  bool open_ = false;
};

}  // namespace ostrel
