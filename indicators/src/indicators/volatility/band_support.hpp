#pragma once
// Pieces shared by the band and channel types: the multiplier rule, the
// ascending deviations from a centre, and the least-squares line over a
// window of closes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "indicator_error.hpp"
#include "kernels/value_window.hpp"

namespace ostrel {

// A band width factor must be finite and strictly positive.
inline std::optional<IndicatorError> check_band_multiplier(double k) {
  if (std::isfinite(k) && k > 0.0) return std::nullopt;
  return IndicatorError{IndicatorError::Kind::NonPositiveMultiplier, {}};
}

// The deviations deviation(v) of an ascending array's values from a centre
// m, in ascending order, when deviation grows with |v − m|: the values below m
// give them in descending order and the others in ascending order, so one
// merge of the two runs sorts them in O(n). out is cleared first.
template <class Deviation>
void ascending_deviations(const std::vector<double>& sorted, double m, Deviation deviation,
                          std::vector<double>& out) {
  out.clear();
  const size_t split =
      static_cast<size_t>(std::lower_bound(sorted.begin(), sorted.end(), m) - sorted.begin());
  size_t below = split;  // values at indices < below remain, taken from below − 1 down
  size_t above = split;  // values at indices >= above remain, taken upwards
  double left = below > 0 ? deviation(sorted[below - 1]) : 0.0;
  double right = above < sorted.size() ? deviation(sorted[above]) : 0.0;
  while (below > 0 && above < sorted.size()) {
    if (left <= right) {
      out.push_back(left);
      if (--below > 0) left = deviation(sorted[below - 1]);
    } else {
      out.push_back(right);
      if (++above < sorted.size()) right = deviation(sorted[above]);
    }
  }
  while (below > 0) out.push_back(deviation(sorted[--below]));
  while (above < sorted.size()) out.push_back(deviation(sorted[above++]));
}

// Σi and Σi² over positions 0..n − 1, exact in integers, then as doubles.
struct PositionSums {
  double sum_i;
  double sum_i2;
};

inline PositionSums position_sums(uint64_t n) {
  const unsigned __int128 m = n;
  const unsigned __int128 si = m * (m - 1) / 2;
  const unsigned __int128 si2 = (m - 1) * m * (2 * m - 1) / 6;
  return {static_cast<double>(si), static_cast<double>(si2)};
}

// A least-squares line through the n closes of a full window against their
// positions 0 (oldest) .. n − 1, fitted on the deviations from the oldest
// close; residuals measured against that line.
class WindowLineFit {
 public:
  explicit WindowLineFit(uint64_t n) : n_(static_cast<double>(n)) {
    const PositionSums s = position_sums(n);
    sum_i_ = s.sum_i;
    sum_i2_ = s.sum_i2;
  }

  struct Line {
    double middle;       // the line at the newest bar
    double residual_ss;  // Σ r_i² of the deviations about the line
  };

  Line fit(const ValueWindow<double>& closes) const {
    const double a0 = closes.oldest();
    double sum_y = 0.0;
    double sum_iy = 0.0;
    double i = 0.0;
    closes.for_each([&](double v) {
      const double y = v - a0;
      sum_y += y;
      sum_iy += i * y;
      i += 1.0;
    });
    const double b = (n_ * sum_iy - sum_i_ * sum_y) / (n_ * sum_i2_ - sum_i_ * sum_i_);
    const double a = (sum_y - sum_i_ * b) / n_;
    double ss = 0.0;
    i = 0.0;
    closes.for_each([&](double v) {
      const double r = (v - a0) - (a + b * i);
      ss += r * r;
      i += 1.0;
    });
    return {(n_ - 1.0) * b + a0 + a, ss};
  }

 private:
  double n_;
  double sum_i_ = 0.0;
  double sum_i2_ = 0.0;
};

}  // namespace ostrel
