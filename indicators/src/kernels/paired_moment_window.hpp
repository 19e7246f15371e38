#pragma once
// Window of the last n pairs (x, y) with the sums of their deviations from two
// anchors: Sx = Σ(x − x̂), Sy = Σ(y − ŷ), Sxx, Syy and Sxy. O(1) per push; every
// n pushes the anchors move to the window means and the sums are recomputed in
// one pass, oldest first. Each series is flat-exact on its own: once its last n
// values are equal it is anchored on that value with its sums (and Sxy) exactly
// 0, so its variance and the covariance are exactly 0, not rounding residue.
// All moments divide by n (population moments) and exist once the window is
// full.

#include <cstddef>

#include "kernels/value_window.hpp"

namespace ostrel {

struct PairValue {
  double x;
  double y;
};

class PairedMomentWindow {
 public:
  explicit PairedMomentWindow(size_t n) : window_(n), n_(static_cast<double>(n)) {}

  void push(double x, double y) {
    if (window_.full()) {
      const PairValue& old = window_.oldest();
      const double dx = old.x - ax_;
      const double dy = old.y - ay_;
      sx_ -= dx;
      sy_ -= dy;
      sxx_ -= dx * dx;
      syy_ -= dy * dy;
      sxy_ -= dx * dy;
    }
    window_.push({x, y});
    if (!anchored_) {
      ax_ = x;
      ay_ = y;
      anchored_ = true;
    }
    const double dx = x - ax_;
    const double dy = y - ay_;
    sx_ += dx;
    sy_ += dy;
    sxx_ += dx * dx;
    syy_ += dy * dy;
    sxy_ += dx * dy;
    ++pushes_;
    x_run_ = (x_run_ > 0 && x == last_x_) ? x_run_ + 1 : 1;
    y_run_ = (y_run_ > 0 && y == last_y_) ? y_run_ + 1 : 1;
    last_x_ = x;
    last_y_ = y;
    if (pushes_ == window_.capacity()) reanchor();
    // A flat series sits exactly on its value; its products with the other
    // series' deviations are then exactly 0 as well.
    const bool x_flat = flat_x();
    const bool y_flat = flat_y();
    if (x_flat) {
      ax_ = x;
      sx_ = 0.0;
      sxx_ = 0.0;
      sxy_ = 0.0;
    }
    if (y_flat) {
      ay_ = y;
      sy_ = 0.0;
      syy_ = 0.0;
      sxy_ = 0.0;
    }
    if (x_flat && y_flat) pushes_ = 0;
  }

  bool full() const { return window_.full(); }
  size_t size() const { return window_.size(); }
  size_t capacity() const { return window_.capacity(); }
  // True when the last n values of the series are all equal.
  bool flat_x() const { return x_run_ >= window_.capacity(); }
  bool flat_y() const { return y_run_ >= window_.capacity(); }

  // Moments of a full window: x̂ + Sx/n, ŷ + Sy/n, max(Sxx/n − (Sx/n)², 0),
  // max(Syy/n − (Sy/n)², 0) and Sxy/n − (Sx/n)(Sy/n).
  double mean_x() const { return ax_ + sx_ / n_; }
  double mean_y() const { return ay_ + sy_ / n_; }
  double var_x() const { return nonnegative(sxx_ / n_ - (sx_ / n_) * (sx_ / n_)); }
  double var_y() const { return nonnegative(syy_ / n_ - (sy_ / n_) * (sy_ / n_)); }
  double cov() const { return sxy_ / n_ - (sx_ / n_) * (sy_ / n_); }

  // The running state.
  double anchor_x() const { return ax_; }
  double anchor_y() const { return ay_; }
  double sum_x() const { return sx_; }
  double sum_y() const { return sy_; }
  double sum_xx() const { return sxx_; }
  double sum_yy() const { return syy_; }
  double sum_xy() const { return sxy_; }
  const ValueWindow<PairValue>& window() const { return window_; }

 private:
  static double nonnegative(double v) { return v < 0.0 ? 0.0 : v; }

  void reanchor() {
    double total_x = -0.0;
    double total_y = -0.0;
    window_.for_each([&](const PairValue& p) {
      total_x += p.x;
      total_y += p.y;
    });
    const double count = static_cast<double>(window_.size());
    ax_ = total_x / count;
    ay_ = total_y / count;
    sx_ = sy_ = sxx_ = syy_ = sxy_ = 0.0;
    window_.for_each([&](const PairValue& p) {
      const double dx = p.x - ax_;
      const double dy = p.y - ay_;
      sx_ += dx;
      sy_ += dy;
      sxx_ += dx * dx;
      syy_ += dy * dy;
      sxy_ += dx * dy;
    });
    pushes_ = 0;
  }

  ValueWindow<PairValue> window_;
  double n_;
  double ax_ = 0.0;
  double ay_ = 0.0;
  double sx_ = 0.0;
  double sy_ = 0.0;
  double sxx_ = 0.0;
  double syy_ = 0.0;
  double sxy_ = 0.0;
  size_t pushes_ = 0;  // since the last re-anchor
  size_t x_run_ = 0;   // length of the current run of equal x values
  size_t y_run_ = 0;
  double last_x_ = 0.0;
  double last_y_ = 0.0;
  bool anchored_ = false;
};

}  // namespace ostrel
