#pragma once
// Helpers for the trailing-stop tests: whole rows of components per bar (from
// the volatility tests) and the true range and Wilder ATR the stops build on.

#include <cmath>
#include <optional>
#include <vector>

#include "volatility/volatility_testing.hpp"

namespace ostrel::testing {

// The first candle counts with high − low, later ones with the previous close.
inline std::vector<double> stop_true_ranges(const std::vector<Candle>& c) {
  std::vector<double> tr;
  for (size_t i = 0; i < c.size(); ++i) {
    double r = c[i].high - c[i].low;
    if (i > 0) {
      r = std::max(
          {r, std::fabs(c[i].high - c[i - 1].close), std::fabs(c[i].low - c[i - 1].close)});
    }
    tr.push_back(r);
  }
  return tr;
}

// Wilder's average of the true range: the seed mean of n, then the fused
// atr·(n − 1) + tr times 1/n.
inline std::vector<std::optional<double>> stop_atr(const std::vector<Candle>& c, size_t n) {
  const std::vector<double> tr = stop_true_ranges(c);
  std::vector<std::optional<double>> out;
  double atr = 0.0, sum = 0.0;
  for (size_t i = 0; i < tr.size(); ++i) {
    if (i < n) {
      sum += tr[i];
      if (i + 1 == n) atr = sum / static_cast<double>(n);
    } else {
      atr = std::fma(atr, static_cast<double>(n) - 1.0, tr[i]) * (1.0 / static_cast<double>(n));
    }
    out.push_back(i + 1 >= n ? std::optional<double>(atr) : std::nullopt);
  }
  return out;
}

// How often the second component (a direction) changes sign over the rows.
inline int turns(const Rows& rows, size_t component = 1) {
  int n = 0;
  double last = 0.0;
  for (const Row& r : rows) {
    if (!r) continue;
    const double d = (*r)[component];
    if (last != 0.0 && d != last) ++n;
    last = d;
  }
  return n;
}

}  // namespace ostrel::testing
