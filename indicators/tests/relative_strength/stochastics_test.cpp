// Stochastics of price, Williams %R and the channel indices, against plain
// recomputations of their definitions.

#include <gtest/gtest.h>

#include <cmath>

#include "relative_strength/relative_strength_testing.hpp"

namespace ostrel::testing {
namespace {

TEST(Stochastics, StochasticMatchesRecomputationAndPublishesOnceDExists) {
  const std::vector<Candle> c = random_candles(600);
  const std::vector<double> h = highs_of(c), l = lows_of(c), x = closes_of(c);
  for (auto [k, d] : {std::pair<size_t, size_t>{1, 1}, {14, 3}, {5, 9}}) {
    SCOPED_TRACE(k * 100 + d);
    auto ind = make("Stochastic", {static_cast<double>(k), static_cast<double>(d)});
    std::vector<double> ks;
    for (size_t i = 0; i < c.size(); ++i) {
      const std::optional<double> v = update(*ind, c[i]);
      ASSERT_EQ(v.has_value(), i + 1 >= k) << i;
      if (!v) continue;
      const double hh = range_max(h, i + 1 - k, i), ll = range_min(l, i + 1 - k, i);
      ks.push_back(hh == ll ? 50.0 : (x[i] - ll) * 100.0 / (hh - ll));
      ASSERT_EQ(*v, ks.back()) << i;
      const auto out = ind->outputs();
      if (ks.size() < d) {
        ASSERT_TRUE(out.empty()) << i;
        continue;
      }
      double sum = 0.0;
      for (size_t j = ks.size() - d; j < ks.size(); ++j) sum += ks[j];
      ASSERT_EQ(out.size(), 2u);
      EXPECT_EQ(out[0].name, "k");
      EXPECT_EQ(out[0].value, *v);
      EXPECT_EQ(out[1].name, "d");
      ASSERT_NEAR(out[1].value, sum / static_cast<double>(d), 1e-12) << i;
    }
  }
  EXPECT_EQ(make("Stochastic", {14, 3})->warmup_period(), 16u);
}

TEST(Stochastics, StochasticOfFlatCandlesIsFifty) {
  auto ind = make("Stochastic", {3, 2});
  const Series s = run_candles(*ind, {close_only(5), close_only(5), close_only(5), close_only(5)});
  EXPECT_EQ(s, (Series{{}, {}, 50.0, 50.0}));
  EXPECT_EQ(ind->outputs()[1].value, 50.0);
}

}  // namespace
}  // namespace ostrel::testing
