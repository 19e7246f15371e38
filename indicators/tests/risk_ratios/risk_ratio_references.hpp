#pragma once
// Plain recomputations of the risk ratios from a copy of each window, and the
// seeded series they are checked on.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing {

using Window = std::vector<double>;

// f(window) on every bar that completes a window of n, oldest first; none before.
template <class F>
Series over_windows(const std::vector<double>& x, size_t n, F f) {
  Series out;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i + 1 < n) {
      out.push_back(std::nullopt);
    } else {
      out.push_back(f(Window(x.begin() + static_cast<std::ptrdiff_t>(i + 1 - n),
                             x.begin() + static_cast<std::ptrdiff_t>(i + 1))));
    }
  }
  return out;
}

// Per-bar returns: mostly small moves of either sign, every seventh exactly 0,
// and a run of equal values now and then.
inline std::vector<double> random_returns(size_t count, uint64_t seed = 11) {
  std::mt19937_64 gen(seed);
  std::normal_distribution<double> move(0.0004, 0.012);
  std::vector<double> r;
  for (size_t i = 0; i < count; ++i) {
    if (i % 7 == 3) r.push_back(0.0);
    else if (i % 97 >= 90) r.push_back(-0.004);
    else r.push_back(move(gen));
  }
  return r;
}

// Levels that cross 0: a random walk around 0.
inline std::vector<double> levels_around_zero(size_t count, uint64_t seed = 5) {
  std::mt19937_64 gen(seed);
  std::normal_distribution<double> step(0.0, 1.0);
  std::vector<double> x;
  double v = 2.0;
  for (size_t i = 0; i < count; ++i) {
    v += step(gen);
    x.push_back(v);
  }
  return x;
}

inline double sum_of(const Window& w) {
  double s = 0.0;
  for (double v : w) s += v;
  return s;
}

inline double mean_of(const Window& w) { return sum_of(w) / static_cast<double>(w.size()); }

// The q-quantile of w by linear interpolation at position q(n - 1).
inline double quantile_of(Window w, double q) {
  std::sort(w.begin(), w.end());
  const double p = q * static_cast<double>(w.size() - 1);
  const size_t i = static_cast<size_t>(std::floor(p));
  if (i >= w.size() - 1) return w.back();
  return w[i] + (p - std::floor(p)) * (w[i + 1] - w[i]);
}

// The compounded curve E_1..E_n of a returns window (E_0 = 1 not included).
inline std::vector<double> compounded(const Window& r) {
  std::vector<double> e;
  double v = 1.0;
  for (double x : r) {
    v = v * (1.0 + x);
    e.push_back(v);
  }
  return e;
}

// Depths (peak - trough)/peak of the drawdown episodes of a curve whose running
// peak starts at `peak`; episodes from a peak not above 0 are left out.
inline std::vector<double> episode_depths(const std::vector<double>& curve, double peak) {
  std::vector<double> depths;
  bool open = false;
  double trough = 0.0;
  for (double v : curve) {
    if (open && v >= peak) {
      if (peak > 0.0) depths.push_back((peak - trough) / peak);
      open = false;
    }
    if (open) {
      trough = std::min(trough, v);
    } else if (v < peak) {
      open = true;
      trough = v;
    } else {
      peak = v;
    }
  }
  if (open && peak > 0.0) depths.push_back((peak - trough) / peak);
  return depths;
}

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace ostrel::testing
