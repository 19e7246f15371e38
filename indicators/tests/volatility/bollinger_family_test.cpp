// BollingerBands and the types built on the same moment window
// (BollingerBandwidth, PercentB, DoubleBollinger).

#include <gtest/gtest.h>

#include <cmath>

#include "volatility_testing.hpp"

namespace ostrel::testing {
namespace {

// The test uses 2000 random closes (seed 21) with windows of 1, 2 and 20; n = 1 gives a standard
// deviation of 0 everywhere.
TEST(BollingerFamily, MatchPlainRecomputations) {
  const std::vector<double> x = random_closes(2000, 21);
  for (size_t n : {1, 2, 20}) {
    SCOPED_TRACE(n);
    const double nd = static_cast<double>(n);
    // The helper turns a band formula f(close, mean, population SD) into reference rows, absent
    // until the window holds n closes.
    auto bands = [&](auto f) {
      return reference_rows(x, [&](size_t i) -> Row {
        const auto w = last_n(x, i, n);
        if (w.empty()) return std::nullopt;
        return f(x[i], plain_mean(w), population_sd(w));
      });
    };
    expect_rows_near(run_rows(*make("BollingerBands", {nd, 2}), x),
                     bands([](double, double m, double sd) {
                       // The rows are upper, middle, lower and the standard deviation, with a
                       // multiplier of 2.
                       return std::vector<double>{m + 2 * sd, m, m - 2 * sd, sd};
                     }),
                     1e-9);
    expect_rows_near(
        run_rows(*make("BollingerBandwidth", {nd, 2}), x),
        bands([](double, double m, double sd) { return std::vector<double>{4 * sd / m}; }), 1e-9);
    // With a single close the standard deviation is 0 and the reference formula would divide 0 by
    // 0, so PercentB is checked only for n > 1.
    if (n > 1) {
      expect_rows_near(run_rows(*make("PercentB", {nd, 2}), x),
                       bands([](double c, double m, double sd) {
                         return std::vector<double>{(c - (m - 2 * sd)) / (4 * sd)};
                       }),
                       1e-9);
    }
    expect_rows_near(run_rows(*make("DoubleBollinger", {nd, 1, 2.5}), x),
                     bands([](double, double m, double sd) {
                       // The inner multiplier 1 and outer multiplier 2.5 give five lines, listed
                       // from upper outer to lower outer.
                       return std::vector<double>{m + 2.5 * sd, m + sd, m, m - sd, m - 2.5 * sd};
                     }),
                     1e-9);
  }
}

TEST(BollingerFamily, AWindowThatTurnsFlatIsExactlyFlat) {
  // Moving values, then one value held for longer than the window: the
  // standard deviation is exactly 0 and the bands meet the middle, so PercentB
  // takes its 0.5 and the bandwidth its 0.
  std::vector<double> x = random_closes(137, 4);
  // Thirty copies of one close outlast the window of 20, so every window ending in the last 10
  // bars is entirely flat.
  for (int i = 0; i < 30; ++i) x.push_back(101.37);
  const size_t n = 20;
  const Rows bb = run_rows(*make("BollingerBands", {n, 2}), x);
  const Rows pb = run_rows(*make("PercentB", {n, 2}), x);
  const Rows bw = run_rows(*make("BollingerBandwidth", {n, 2}), x);
  for (size_t i = x.size() - 10; i < x.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*bb[i])[3], 0.0);
    EXPECT_EQ((*bb[i])[0], 101.37);
    EXPECT_EQ((*bb[i])[1], 101.37);
    EXPECT_EQ((*bb[i])[2], 101.37);
    // With the bands met, PercentB is 0.5 instead of 0 / 0.
    EXPECT_EQ((*pb[i])[0], 0.5);
    EXPECT_EQ((*bw[i])[0], 0.0);
  }
  // A constant series from the start, and a zero middle.
  const Rows constant = run_rows(*make("Bollinger", {3, 2}), std::vector<double>{5, 5, 5, 5});
  // A constant 5 gives a standard deviation of 0, so upper, middle and lower all equal 5.
  EXPECT_EQ(*constant[3], (std::vector<double>{5, 5, 5, 0}));
  // Closes of −1 and 1 have a middle of 0, and the bandwidth is 0 instead of a division by zero.
  EXPECT_EQ(*run_rows(*make("BollingerBandwidth", {2, 2}), std::vector<double>{-1, 1})[1],
            std::vector<double>{0.0});
}

TEST(BollingerFamily, BollingerPublishesItsComponentsByName) {
  auto bb = make("Bollinger", {3, 2});
  for (double x : {1.0, 2.0, 4.0}) update(*bb, close_only(x));
  const auto outputs = bb->outputs();
  ASSERT_EQ(outputs.size(), 4u);
  EXPECT_EQ(outputs[0].name, "upper");
  EXPECT_EQ(outputs[1].name, "middle");
  EXPECT_EQ(outputs[2].name, "lower");
  EXPECT_EQ(outputs[3].name, "stddev");
  // The middle output is the mean of 1, 2 and 4, which is 7 / 3.
  EXPECT_DOUBLE_EQ(outputs[1].value, 7.0 / 3);
  auto db = make("DoubleBollinger", {3, 1, 2});
  for (double x : {1.0, 2.0, 4.0}) update(*db, close_only(x));
  EXPECT_EQ(db->outputs()[0].name, "upper_outer");
  EXPECT_EQ(db->outputs()[4].name, "lower_outer");
}

}  // namespace
}  // namespace ostrel::testing
