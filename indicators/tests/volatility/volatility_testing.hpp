#pragma once
// Helpers for the volatility and band tests: whole rows of components per bar
// and plain references built bar by bar.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing {

// Per bar: absent, or the components in order (the value alone for a
// single-valued type). Checks that the value is the first component.
using Row = std::optional<std::vector<double>>;
using Rows = std::vector<Row>;

inline Rows run_rows(Indicator& ind, const std::vector<Candle>& candles) {
  Rows out;
  for (const Candle& c : candles) {
    const std::optional<double> v = update(ind, c);
    if (!v) {
      out.push_back(std::nullopt);
      continue;
    }
    std::vector<double> row;
    for (const NamedOutput& o : ind.outputs()) row.push_back(o.value);
    if (row.empty()) row.push_back(*v);
    EXPECT_EQ(std::bit_cast<uint64_t>(row[0]), std::bit_cast<uint64_t>(*v)) << "bar " << out.size();
    out.push_back(row);
  }
  return out;
}

inline Rows run_rows(Indicator& ind, const std::vector<double>& closes) {
  std::vector<Candle> candles;
  for (double x : closes) candles.push_back(close_only(x));
  return run_rows(ind, candles);
}

// Same presence bar by bar; values within a relative tolerance (0: the same
// bits, so -0.0 and 0.0 differ).
inline void expect_rows_near(const Rows& actual, const Rows& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i].has_value(), expected[i].has_value()) << "bar " << i;
    if (!actual[i]) continue;
    ASSERT_EQ(actual[i]->size(), expected[i]->size()) << "bar " << i;
    for (size_t k = 0; k < actual[i]->size(); ++k) {
      const double a = (*actual[i])[k], e = (*expected[i])[k];
      if (tolerance == 0.0) {
        ASSERT_EQ(std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(e))
            << "bar " << i << " component " << k << ": " << a << " vs " << e;
      } else {
        ASSERT_NEAR(a, e, tolerance * std::max(1.0, std::fabs(e)))
            << "bar " << i << " component " << k;
      }
    }
  }
}

// The reference row of each bar from the bars so far (index i, all bars).
template <class Bar>
Rows reference_rows(const std::vector<Bar>& bars, const std::function<Row(size_t)>& f) {
  Rows out;
  for (size_t i = 0; i < bars.size(); ++i) out.push_back(f(i));
  return out;
}

// The n values ending at index i (oldest first); empty when fewer exist.
inline std::vector<double> last_n(const std::vector<double>& x, size_t i, size_t n) {
  if (i + 1 < n) return {};
  return std::vector<double>(x.begin() + static_cast<std::ptrdiff_t>(i + 1 - n),
                             x.begin() + static_cast<std::ptrdiff_t>(i + 1));
}

inline std::vector<double> closes_of(const std::vector<Candle>& candles) {
  std::vector<double> out;
  for (const Candle& c : candles) out.push_back(c.close);
  return out;
}

inline double plain_mean(const std::vector<double>& w) {
  double sum = 0.0;
  for (double v : w) sum += v;
  return sum / static_cast<double>(w.size());
}

inline double population_sd(const std::vector<double>& w) {
  const double m = plain_mean(w);
  double ss = 0.0;
  for (double v : w) ss += (v - m) * (v - m);
  return std::sqrt(ss / static_cast<double>(w.size()));
}

inline double sample_sd(const std::vector<double>& w) {
  const double m = plain_mean(w);
  double ss = 0.0;
  for (double v : w) ss += (v - m) * (v - m);
  return std::sqrt(ss / static_cast<double>(w.size() - 1));
}

// Linear interpolation between order statistics at q·(n − 1).
inline double quantile_of(std::vector<double> w, double q) {
  std::sort(w.begin(), w.end());
  const double p = q * static_cast<double>(w.size() - 1);
  const size_t i = static_cast<size_t>(std::floor(p));
  if (i + 1 >= w.size()) return w.back();
  return w[i] + (p - std::floor(p)) * (w[i + 1] - w[i]);
}

}  // namespace ostrel::testing
