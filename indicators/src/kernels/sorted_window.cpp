/*
 * Keeps the window's values in arrival order and a copy in ascending total order. Each push erases
 * the leaving value from the copy and inserts the new one, both found by binary search on an
 * integer key. The median and quantiles read the copy only once the window is full.
 */
#include "kernels/sorted_window.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "numeric.hpp"

namespace ostrel {
namespace {

// The total order of doubles (-NaN < -inf < ... < -0 < +0 < ... < +inf < +NaN)
// as a signed integer order.
int64_t total_order_key(double x) {
  const int64_t bits = std::bit_cast<int64_t>(x);
  // For negative doubles, the xor reverses the magnitude bits, so more negative values get lower
  // keys. -0.0 maps to -1, just below +0.0's 0.
  return bits < 0 ? bits ^ INT64_MAX : bits;
}

// First position whose element is not less than x.
std::vector<double>::iterator lower_bound_total(std::vector<double>& v, double x) {
  const int64_t key = total_order_key(x);
  return std::partition_point(v.begin(), v.end(),
                              [key](double e) { return total_order_key(e) < key; });
}

}  // namespace

SortedWindow::SortedWindow(size_t n) : window_(n) {
  sorted_.reserve(n < ValueWindow<double>::kInitialSlots ? n : ValueWindow<double>::kInitialSlots);
}

void SortedWindow::push(double x) {
  // Elements with equal keys have identical bits, so erasing the first match is enough.
  if (window_.full()) sorted_.erase(lower_bound_total(sorted_, window_.oldest()));
  window_.push(x);
  sorted_.insert(lower_bound_total(sorted_, x), x);
}

std::optional<double> SortedWindow::median() const {
  if (!window_.full()) return std::nullopt;
  const size_t n = sorted_.size();
  if (n % 2 == 1) return sorted_[n / 2];
  return midpoint(sorted_[n / 2 - 1], sorted_[n / 2]);
}

double interpolated_quantile(const std::vector<double>& sorted, double q) {
  const size_t n = sorted.size();
  // With n 5 and q 0.3, p is 1.2 and i is 1, giving sorted[1] + 0.2·(sorted[2] − sorted[1]).
  const double p = q * static_cast<double>(n - 1);
  const double lower = std::floor(p);
  // This covers q ≥ 1 and a NaN p, and keeps i + 1 in range.
  if (!(lower < static_cast<double>(n - 1))) return sorted[n - 1];
  const size_t i = checked_index(lower, 0, n - 2).value_or(0);
  return sorted[i] + (p - lower) * (sorted[i + 1] - sorted[i]);
}

std::optional<double> SortedWindow::quantile(double q) const {
  if (!window_.full()) return std::nullopt;
  return interpolated_quantile(sorted_, q);
}

}  // namespace ostrel
