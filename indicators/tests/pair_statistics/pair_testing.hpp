#pragma once
// Helpers for the pair tests: feeding a close and a reference close, seeded
// related price series, and plain recomputations over trailing windows.

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "indicator_testing.hpp"

// In their own namespace: the helpers of other test folders link into the
// same executable.
namespace ostrel::testing::pair_stats {

struct PricePair {
  double x;                 // the traded close
  std::optional<double> y;  // the reference close, none when the feed has no record
};

inline std::optional<double> update_pair(Indicator& ind, double x, std::optional<double> y) {
  UpdateContext ctx;
  ctx.candle = close_only(x);
  ctx.reference_close = y;
  return ind.update(ctx);
}

// The value and then the components of every bar (none where no value).
using Rows = std::vector<std::optional<std::vector<double>>>;

inline Rows run_pairs(Indicator& ind, const std::vector<PricePair>& bars) {
  Rows out;
  for (const PricePair& b : bars) {
    const std::optional<double> v = update_pair(ind, b.x, b.y);
    if (!v) {
      out.push_back(std::nullopt);
      continue;
    }
    std::vector<double> row{*v};
    for (const NamedOutput& o : ind.outputs()) row.push_back(o.value);
    out.push_back(row);
  }
  return out;
}

// Two positive random walks moving partly together, the reference around 50.
inline std::vector<PricePair> random_pairs(size_t n, uint64_t seed = 3) {
  std::mt19937_64 gen(seed);
  std::normal_distribution<double> step(0.0, 1.0);
  std::vector<PricePair> out;
  double x = 100.0, y = 50.0;
  for (size_t i = 0; i < n; ++i) {
    const double common = step(gen);
    x = std::max(1.0, x + common + 0.6 * step(gen));
    y = std::max(1.0, y + 0.4 * common + 0.3 * step(gen));
    out.push_back({x, y});
  }
  return out;
}

inline void expect_rows_near(const Rows& actual, const Rows& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i].has_value(), expected[i].has_value()) << "bar " << i;
    if (!actual[i]) continue;
    ASSERT_EQ(actual[i]->size(), expected[i]->size()) << "bar " << i;
    for (size_t k = 0; k < actual[i]->size(); ++k) {
      const double a = (*actual[i])[k], e = (*expected[i])[k];
      if (tolerance == 0.0) {
        ASSERT_EQ(a, e) << "bar " << i << " component " << k;
      } else {
        ASSERT_NEAR(a, e, tolerance * std::max(1.0, std::fabs(e)))
            << "bar " << i << " component " << k;
      }
    }
  }
}

}  // namespace ostrel::testing::pair_stats
