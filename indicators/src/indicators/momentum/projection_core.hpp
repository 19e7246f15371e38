#pragma once
// The projection band of the last n bars: each stored high and low is carried
// to the newest bar along the least-squares slope of its window (against the
// positions 0 = oldest … n − 1), and the band runs from the smallest projected
// low to the largest projected high.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "indicators/momentum/index_sums.hpp"
#include "kernels/value_window.hpp"
#include "numeric.hpp"

namespace ostrel {

struct ProjectionBand {
  double upper;
  double lower;
};

class ProjectionCore {
 public:
  explicit ProjectionCore(uint64_t n) : highs_(n), lows_(n), index_(n) {}

  uint64_t length() const { return highs_.capacity(); }

  // The band once n bars are held; none before.
  std::optional<ProjectionBand> push(double high, double low) {
    highs_.push(high);
    lows_.push(low);
    if (!highs_.full()) return std::nullopt;
    const double sh = slope(highs_);
    const double sl = slope(lows_);
    const size_t n = highs_.capacity();
    double upper = -std::numeric_limits<double>::infinity();
    double lower = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < n; ++i) {
      const double ahead = static_cast<double>(n - 1 - i);
      upper = fmax_inline(upper, highs_[i] + sh * ahead);
      lower = fmin_inline(lower, lows_[i] + sl * ahead);
    }
    return ProjectionBand{upper, lower};
  }

 private:
  // The least-squares slope of the window against its positions; 0 for a
  // single value.
  double slope(const ValueWindow<double>& w) const {
    const size_t count = w.capacity();
    if (count == 1) return 0.0;  // one point has no slope (0/0 otherwise)
    const double n = static_cast<double>(count);
    double sum = 0.0;
    w.for_each([&](double v) { sum += v; });
    const double mean = sum / n;
    double sd = 0.0, sid = 0.0, i = 0.0;
    w.for_each([&](double v) {
      const double d = v - mean;
      sd += d;
      sid += i * d;
      i += 1.0;
    });
    return (n * sid - index_.sum_i * sd) / (n * index_.sum_i2 - index_.sum_i * index_.sum_i);
  }

  ValueWindow<double> highs_;
  ValueWindow<double> lows_;
  IndexSums index_;
};

}  // namespace ostrel
