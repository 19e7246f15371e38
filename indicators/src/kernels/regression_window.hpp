#pragma once
// Least-squares line over the last n values against their position in the
// window (x = 0 for the oldest, n - 1 for the newest): sliding sums of the
// deviations d = y - K from an anchor K, O(1) per push, re-anchored at the
// window's mean every n pushes. A window whose last n values are equal
// re-anchors at once on that value with every sum exactly 0, so its slope is
// exactly 0 and its spread about the mean exactly 0.

#include <cstddef>
#include <optional>

#include "kernels/value_window.hpp"

namespace ostrel {

class RegressionWindow {
 public:
  explicit RegressionWindow(size_t n)
      : window_(n),
        n_(static_cast<double>(n)),
        sx_(n_ * (n_ - 1.0) / 2.0),
        d_((n_ - 1.0) * n_ * (2.0 * n_ - 1.0) / 6.0 * n_ - sx_ * sx_) {}

  void push(double y) {
    if (window_.full()) {
      // The oldest value (x = 0) leaves and every other x drops by one.
      const double d_old = window_.oldest() - anchor_;
      sxy_ = sxy_ - (sy_ - d_old);
      sy_ -= d_old;
      syy_ -= d_old * d_old;
    }
    const double x = static_cast<double>(window_.full() ? window_.capacity() - 1 : window_.size());
    window_.push(y);
    if (!anchored_) {
      anchor_ = y;
      anchored_ = true;
    }
    const double d = y - anchor_;
    sy_ += d;
    sxy_ += x * d;
    syy_ += d * d;
    ++pushes_;
    equal_run_ = (equal_run_ > 0 && y == last_) ? equal_run_ + 1 : 1;
    last_ = y;
    if (equal_run_ >= window_.capacity()) {
      anchor_ = y;
      sy_ = 0.0;
      sxy_ = 0.0;
      syy_ = 0.0;
      pushes_ = 0;
    } else if (pushes_ == window_.capacity()) {
      reanchor();
    }
  }

  bool full() const { return window_.full(); }

  // Slope b = (n Sxy - Sx Sy) / D of a full window; none before.
  std::optional<double> slope() const {
    if (!window_.full()) return std::nullopt;
    return (n_ * sxy_ - sx_ * sy_) / d_;
  }
  // Intercept a = K + (Sy - Sx b)/n: the fitted value at the oldest bar.
  std::optional<double> intercept() const {
    const std::optional<double> b = slope();
    if (!b) return std::nullopt;
    return anchor_ + (sy_ - sx_ * *b) / n_;
  }
  // The fitted value at x = position: a + b·position.
  std::optional<double> fitted(double position) const {
    const std::optional<double> b = slope();
    if (!b) return std::nullopt;
    const double a = anchor_ + (sy_ - sx_ * *b) / n_;
    return a + *b * position;
  }
  // The fitted value at the newest bar: a + b(n - 1).
  std::optional<double> linear_regression() const { return fitted(n_ - 1.0); }
  // The fitted value one bar ahead: a + b·n.
  std::optional<double> forecast() const { return fitted(n_); }
  // Coefficient of determination in [0, 1]; 1 when the values do not spread
  // about their mean (Syy - Sy²/n not above 0).
  std::optional<double> r_squared() const {
    const std::optional<double> b = slope();
    if (!b) return std::nullopt;
    const double syy_c = syy_ - sy_ * sy_ / n_;
    if (!(syy_c > 0.0)) return 1.0;
    const double sxx_c = d_ / n_;
    const double r2 = *b * *b * sxx_c / syy_c;
    return r2 < 0.0 ? 0.0 : (r2 > 1.0 ? 1.0 : r2);
  }

  // The running state, for types that combine it otherwise.
  double anchor() const { return anchor_; }
  double sum_y() const { return sy_; }    // Σ (y - K)
  double sum_xy() const { return sxy_; }  // Σ x (y - K)
  double sum_yy() const { return syy_; }  // Σ (y - K)²
  double sum_x() const { return sx_; }    // n(n - 1)/2
  double denominator() const { return d_; }  // n Σx² - (Σx)²
  const ValueWindow<double>& window() const { return window_; }

 private:
  void reanchor() {
    double sum = -0.0;
    window_.for_each([&](double v) { sum += v; });
    anchor_ = sum / static_cast<double>(window_.size());
    sy_ = 0.0;
    sxy_ = 0.0;
    syy_ = 0.0;
    double x = 0.0;
    window_.for_each([&](double v) {
      const double d = v - anchor_;
      sy_ += d;
      sxy_ += x * d;
      syy_ += d * d;
      x += 1.0;
    });
    pushes_ = 0;
  }

  ValueWindow<double> window_;
  double n_;
  double sx_;  // n(n - 1)/2
  double d_;   // (n - 1)n(2n - 1)/6 · n - Sx²
  double anchor_ = 0.0;
  double sy_ = 0.0;
  double sxy_ = 0.0;
  double syy_ = 0.0;
  size_t pushes_ = 0;
  size_t equal_run_ = 0;  // length of the current run of equal pushed values
  double last_ = 0.0;     // the last value pushed
  bool anchored_ = false;
};

}  // namespace ostrel
