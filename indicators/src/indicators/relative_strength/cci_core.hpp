#pragma once
// The commodity channel index of a stream of typical prices: the distance of
// the newest from the window mean in units of 0.015 mean deviations. A mean
// deviation at rounding level (at most 16·ε·max(|mean|, 1)) counts as 0, so
// a flat window answers 0 instead of noise.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "kernels/window_sum.hpp"
#include "numeric.hpp"

namespace ostrel {

// (high + low + close)/3, added in that order.
inline double typical_price(double high, double low, double close) { return (high + low + close) / 3.0; }

// Whether a mean deviation is rounding noise around a centre.
inline bool negligible_deviation(double md, double centre) {
  return md <= 16.0 * kEpsilon * std::max(std::fabs(centre), 1.0);
}

class CciCore {
 public:
  // The running sum is recomputed exactly every n pushes.
  explicit CciCore(uint64_t n) : sum_(n, 1), n_(static_cast<double>(n)) {}

  std::optional<double> push(double t) {
    sum_.push(t);
    if (!sum_.full()) return std::nullopt;
    const double mean = sum_.sum() / n_;
    double deviation = 0.0;
    sum_.window().for_each([&](double v) { deviation += std::fabs(v - mean); });
    const double md = deviation / n_;
    if (negligible_deviation(md, mean)) return 0.0;
    return (t - mean) / (md * 0.015);
  }

 private:
  WindowSum sum_;
  double n_;
};

}  // namespace ostrel
