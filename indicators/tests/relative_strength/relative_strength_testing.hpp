#pragma once
// Plain recomputations shared by the relative-strength tests: each follows
// its definition directly over the whole series, without the incremental
// state of the types.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing {

// Wilder's RSI of a series: none for the first n values, then a value per
// value.
inline Series reference_rsi(const std::vector<double>& x, size_t n) {
  Series out(std::min(x.size(), n), std::nullopt);
  if (x.size() <= n) return out;
  const double nd = static_cast<double>(n);
  double g = -0.0, l = -0.0;
  for (size_t i = 1; i <= n; ++i) {
    const double c = x[i] - x[i - 1];
    g += c > 0 ? c : 0.0;
    l += c < 0 ? -c : 0.0;
  }
  g /= nd;
  l /= nd;
  auto value = [&] { return g + l != 0.0 ? 100.0 * g / (g + l) : 50.0; };
  out.push_back(value());
  for (size_t i = n + 1; i < x.size(); ++i) {
    const double c = x[i] - x[i - 1];
    g = std::fma(g, nd - 1.0, c > 0 ? c : 0.0) * (1.0 / nd);
    l = std::fma(l, nd - 1.0, c < 0 ? -c : 0.0) * (1.0 / nd);
    out.push_back(value());
  }
  return out;
}

// Highest and lowest of v[first .. last], NaN ignored.
inline double range_max(const std::vector<double>& v, size_t first, size_t last) {
  double m = -std::numeric_limits<double>::infinity();
  for (size_t i = first; i <= last; ++i) m = std::fmax(m, v[i]);
  return m;
}
inline double range_min(const std::vector<double>& v, size_t first, size_t last) {
  double m = std::numeric_limits<double>::infinity();
  for (size_t i = first; i <= last; ++i) m = std::fmin(m, v[i]);
  return m;
}

inline std::vector<double> highs_of(const std::vector<Candle>& c) {
  std::vector<double> v;
  for (const Candle& k : c) v.push_back(k.high);
  return v;
}
inline std::vector<double> lows_of(const std::vector<Candle>& c) {
  std::vector<double> v;
  for (const Candle& k : c) v.push_back(k.low);
  return v;
}
inline std::vector<double> closes_of(const std::vector<Candle>& c) {
  std::vector<double> v;
  for (const Candle& k : c) v.push_back(k.close);
  return v;
}

// Drops the none values of a series.
inline std::vector<double> present(const Series& s) {
  std::vector<double> v;
  for (const auto& x : s) if (x) v.push_back(*x);
  return v;
}

}  // namespace ostrel::testing
