#pragma once
// Small dense least-squares fits through the normal equations X'X b = X'y,
// with two elimination rules:
// - in column order without row exchanges: a diagonal pivot below 1e-12 in
//   magnitude fails the solve;
// - with partial pivoting: the largest remaining magnitude of the column (the
//   first of equal ones) becomes the pivot; a best pivot below 1e-12 fails.
// Both eliminate forward and then substitute back. Matrices are row-major k×k.
// NormalEquations accumulates X'X and X'y row by row in buffers allocated on
// first use and reused afterwards, and solves any leading block of them.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "kernels/window_length.hpp"

namespace ostrel {

enum class Elimination { ColumnOrder, PartialPivoting };

// The smallest pivot magnitude either rule accepts.
inline constexpr double kSmallestPivot = 1e-12;

// Solves the k×k system a·x = b in place: a (row-major, stride k) and b are
// overwritten by the elimination; x receives the solution. False when a pivot
// falls below kSmallestPivot (x is then unspecified).
inline bool solve_linear_system(double* a, double* b, size_t k, double* x, Elimination rule) {
  for (size_t c = 0; c < k; ++c) {
    if (rule == Elimination::PartialPivoting) {
      size_t best = c;
      double best_magnitude = std::fabs(a[c * k + c]);
      for (size_t r = c + 1; r < k; ++r) {
        const double magnitude = std::fabs(a[r * k + c]);
        if (magnitude > best_magnitude) {
          best = r;
          best_magnitude = magnitude;
        }
      }
      if (!(best_magnitude >= kSmallestPivot)) return false;
      if (best != c) {
        for (size_t j = 0; j < k; ++j) std::swap(a[c * k + j], a[best * k + j]);
        std::swap(b[c], b[best]);
      }
    } else if (!(std::fabs(a[c * k + c]) >= kSmallestPivot)) {
      return false;
    }
    const double pivot = a[c * k + c];
    for (size_t r = c + 1; r < k; ++r) {
      const double factor = a[r * k + c] / pivot;
      for (size_t j = c; j < k; ++j) a[r * k + j] -= factor * a[c * k + j];
      b[r] -= factor * b[c];
    }
  }
  for (size_t i = k; i-- > 0;) {
    double s = b[i];
    for (size_t j = i + 1; j < k; ++j) s -= a[i * k + j] * x[j];
    x[i] = s / a[i * k + i];
  }
  return true;
}

// The fitted value of one row: sum of row[j]·coefficients[j], j from 0.
inline double fitted_value(const double* row, const double* coefficients, size_t k) {
  double fit = 0.0;
  for (size_t j = 0; j < k; ++j) fit += row[j] * coefficients[j];
  return fit;
}

class NormalEquations {
 public:
  // The window-length rule applied to the k² elements of the matrix.
  static std::optional<IndicatorError> check_size(uint64_t k) {
    if (k > kMaxPeriod) return check_window_length(k);
    return check_window_length(k * k);
  }

  explicit NormalEquations(size_t k) : k_(k) {}

  size_t size() const { return k_; }

  // Starts a new fit: X'X and X'y back to 0.
  void clear() {
    if (xtx_.empty()) {
      xtx_.resize(k_ * k_);
      xty_.resize(k_);
      work_.resize(k_ * k_);
      rhs_.resize(k_);
    }
    std::fill(xtx_.begin(), xtx_.end(), 0.0);
    std::fill(xty_.begin(), xty_.end(), 0.0);
  }

  // Adds one observation: X'X += row·rowᵀ, X'y += row·y (rows summed in the
  // order they are added).
  void add(const double* row, double y) {
    for (size_t i = 0; i < k_; ++i) {
      double* line = &xtx_[i * k_];
      for (size_t j = i; j < k_; ++j) line[j] += row[i] * row[j];
      xty_[i] += row[i] * y;
    }
  }

  // Solves the leading m×m block of X'X against the leading m entries of rhs
  // (X'y when null) into coefficients; X'X itself is kept for further solves.
  bool solve(size_t m, Elimination rule, double* coefficients, const double* rhs = nullptr) {
    for (size_t i = 0; i < m; ++i) {
      for (size_t j = 0; j < m; ++j) {
        work_[i * m + j] = j >= i ? xtx_[i * k_ + j] : xtx_[j * k_ + i];
      }
      rhs_[i] = rhs != nullptr ? rhs[i] : xty_[i];
    }
    return solve_linear_system(work_.data(), rhs_.data(), m, coefficients, rule);
  }

 private:
  size_t k_;
  std::vector<double> xtx_;  // upper triangle used, row-major k×k
  std::vector<double> xty_;
  std::vector<double> work_;  // the block being eliminated
  std::vector<double> rhs_;
};

}  // namespace ostrel
