// Rsi and the types built on the same relative-strength computation, against
// plain recomputations of their definitions.

#include <gtest/gtest.h>

#include <cmath>

#include "relative_strength/relative_strength_testing.hpp"

namespace ostrel::testing {
namespace {

TEST(RsiFamily, RsiMatchesWilderRecomputationBitForBit) {
  const std::vector<double> x = random_closes(2000);
  for (size_t n : {1, 2, 14, 50}) {
    SCOPED_TRACE(n);
    expect_series_near(run_closes(*make("Rsi", {static_cast<double>(n)}), x), reference_rsi(x, n),
                       0.0);
  }
}

TEST(RsiFamily, RsiSmallCases) {
  // Flat closes have neither gains nor losses: exactly 50.
  EXPECT_EQ(run_closes(*make("Rsi", {14}), std::vector<double>(15, 7.0)).back(), 50.0);
  EXPECT_EQ(run_closes(*make("Rsi", {2}), {1, 2, 3}), (Series{{}, {}, 100.0}));
  EXPECT_EQ(run_closes(*make("Rsi", {2}), {3, 2, 1, 1}), (Series{{}, {}, 0.0, 0.0}));
  EXPECT_EQ(make("Rsi", {14})->warmup_period(), 15u);
}

}  // namespace
}  // namespace ostrel::testing
