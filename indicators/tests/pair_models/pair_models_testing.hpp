#pragma once
// Helpers of the pair-model tests: feeding (close, reference) pairs and a
// seeded pair of related random walks.

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing::pair_models {

inline std::optional<double> update_pair(Indicator& ind, double x, std::optional<double> y) {
  UpdateContext ctx;
  ctx.candle = close_only(x);
  ctx.reference_close = y;
  return ind.update(ctx);
}

inline Series run_pairs(Indicator& ind, const std::vector<double>& x,
                        const std::vector<double>& y) {
  Series out;
  for (size_t i = 0; i < x.size(); ++i) out.push_back(update_pair(ind, x[i], y[i]));
  return out;
}

struct PairSeries {
  std::vector<double> x;
  std::vector<double> y;
};

// y a random walk around 100; x = 0.8·y + 20 plus a mean-reverting spread.
inline PairSeries random_pairs(size_t n, uint64_t seed = 11) {
  std::mt19937_64 gen(seed);
  std::normal_distribution<double> step(0.0, 1.0);
  PairSeries p;
  double y = 100.0;
  double spread = 0.0;
  for (size_t i = 0; i < n; ++i) {
    y += step(gen);
    spread = 0.7 * spread + step(gen);
    p.y.push_back(y);
    p.x.push_back(0.8 * y + 20.0 + spread);
  }
  return p;
}

// f over every complete trailing window of n pairs (oldest first); none before.
template <class F>
Series over_pair_windows(const PairSeries& p, size_t n, F f) {
  Series out;
  for (size_t i = 0; i < p.x.size(); ++i) {
    if (i + 1 < n) {
      out.push_back(std::nullopt);
      continue;
    }
    const std::vector<double> wx(p.x.begin() + (i + 1 - n), p.x.begin() + (i + 1));
    const std::vector<double> wy(p.y.begin() + (i + 1 - n), p.y.begin() + (i + 1));
    out.push_back(f(wx, wy));
  }
  return out;
}

}  // namespace ostrel::testing::pair_models
