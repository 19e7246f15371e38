// The per-bar transforms, the window midpoints and the Heikin-Ashi candles
// against plain recomputations of their definitions.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "volatility/volatility_testing.hpp"

namespace ostrel::testing {
namespace {

// Returns the midpoint of two doubles. If either magnitude is above half the largest double,
// adding first could overflow to infinity, so each value is halved before the sum. For example,
// 1e308 + 1.6e308 passes the maximum, but 5e307 + 8e307 gives 1.3e308.
double plain_midpoint(double a, double b) {
  if (std::fabs(a) > 8.988465674311579e307 || std::fabs(b) > 8.988465674311579e307) {
    return a * 0.5 + b * 0.5;
  }
  return (a + b) * 0.5;
}

// Random candles plus the shapes the fallbacks and the midpoint guard are for.
std::vector<Candle> shaped_candles() {
  std::vector<Candle> c = random_candles(300, 17);
  c.push_back(candle(5, 5, 5, 5));             // no range
  c.push_back(candle(0, 2, -1, 1));            // open 0
  c.push_back(candle(3, 4, 2, 3));             // doji
  c.push_back(candle(-2, -1, -4, -3));         // negative prices
  c.push_back(candle(1e308, 1.5e308, 1e308, 1.2e308));  // beyond half the largest double
  c.push_back(candle(7, 9, 6, 8));
  return c;
}

// Every stateless type is compared on every bar with a lambda that recomputes its formula. The
// tolerance is 0, so results must be bit-equal, and each lambda fixes its order of operations. For
// example, TypicalPrice adds high and low before close.
TEST(BarTransforms, StatelessTransformsFollowTheirFormulas) {
  const std::vector<Candle> c = shaped_candles();
  const struct {
    const char* type;
    std::function<double(const Candle&)> f;
  } rows[] = {
      {"AvgPrice", [](const Candle& k) { return (k.open + k.high + k.low + k.close) * 0.25; }},
      {"MedianPrice", [](const Candle& k) { return plain_midpoint(k.high, k.low); }},
      {"TypicalPrice", [](const Candle& k) { return ((k.high + k.low) + k.close) / 3.0; }},
      {"WeightedClose", [](const Candle& k) { return (k.high + k.low + 2.0 * k.close) * 0.25; }},
      {"BodySizePct",
       [](const Candle& k) {
         // A zero range gives 0 instead of a division by zero, as for the no-range candle(5, 5, 5,
         // 5).
         return k.high == k.low ? 0.0 : std::fabs(k.close - k.open) / (k.high - k.low);
       }},
      {"CloseVsOpen",
       [](const Candle& k) { return k.open == 0 ? 0.0 : (k.close - k.open) / k.open; }},
      {"WickRatio",
       [](const Candle& k) {
         const double r = k.high - k.low;
         if (r == 0) return 0.0;
         // The upper wick minus the lower wick, over the range. For candle(10, 14, 9, 11): (14 −
         // 11) − (10 − 9) = 2, and 2 / 5 = 0.4.
         return ((k.high - std::max(k.open, k.close)) - (std::min(k.open, k.close) - k.low)) / r;
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    auto ind = make(row.type, {});
    // A warm-up of 1 means a value is expected from the very first bar.
    EXPECT_EQ(ind->warmup_period(), 1u);
    expect_rows_near(run_rows(*ind, c), reference_rows(c, [&](size_t i) -> Row {
                       return std::vector<double>{row.f(c[i])};
                     }),
                     0.0);
  }
}

// Single bars with known answers, compared exactly. They cover the zero-range and zero-open
// fallbacks and the overflow guard in MedianPrice.
TEST(BarTransforms, StatedValues) {
  const struct {
    const char* type;
    Candle c;
    double expected;
  } rows[] = {
      {"WeightedClose", candle(3, 4, 2, 3), 3.0},
      {"BodySizePct", candle(5, 5, 5, 5), 0.0},
      {"WickRatio", candle(5, 5, 5, 5), 0.0},
      {"CloseVsOpen", candle(0, 2, 0, 1), 0.0},
      {"CloseVsOpen", candle(4, 6, 4, 5), 0.25},
      {"WickRatio", candle(10, 14, 9, 11), 0.4},  // (3 - 1) / 5
      {"MedianPrice", candle(1e308, 1.6e308, 1e308, 1e308), 1.3e308},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    EXPECT_EQ(update(*make(row.type, {}), row.c), row.expected);
  }
}

// MidPoint takes the largest and smallest of the last n closes. MidPrice takes the highest high
// and the lowest low of the last n bars. With n = 1, each reduces to a midpoint of the current bar
// alone.
TEST(BarTransforms, WindowMidpointsOfClosesAndOfHighsAndLows) {
  const std::vector<Candle> c = random_candles(400, 23);
  const std::vector<double> x = closes_of(c);
  for (size_t n : {1, 4, 25}) {
    SCOPED_TRACE(n);
    const double nd = static_cast<double>(n);
    expect_rows_near(run_rows(*make("MidPoint", {nd}), c), reference_rows(c, [&](size_t i) -> Row {
                       // There is no full window before n bars, so the first n − 1 rows are empty.
                       // With n = 25, bar 23 is empty and bar 24 is the first value.
                       if (i + 1 < n) return std::nullopt;
                       const auto w = last_n(x, i, n);
                       return std::vector<double>{plain_midpoint(
                           *std::max_element(w.begin(), w.end()),
                           *std::min_element(w.begin(), w.end()))};
                     }),
                     0.0);
    expect_rows_near(run_rows(*make("MidPrice", {nd}), c), reference_rows(c, [&](size_t i) -> Row {
                       if (i + 1 < n) return std::nullopt;
                       double hi = -INFINITY, lo = INFINITY;
                       // k runs over the n bars ending at i. The guard above keeps i + 1 − n from
                       // wrapping below zero.
                       for (size_t k = i + 1 - n; k <= i; ++k) {
                         hi = std::max(hi, c[k].high);
                         lo = std::min(lo, c[k].low);
                       }
                       return std::vector<double>{plain_midpoint(hi, lo)};
                     }),
                     0.0);
  }
}

// The Heikin-Ashi candles of a series of (open, high, low, close).
Rows heikin_ashi_rows(const std::vector<std::array<double, 4>>& bars) {
  Rows out;
  // ha_open and ha_close carry over between bars. Each open is the midpoint of the previous
  // synthetic candle's open and close.
  double ha_open = 0, ha_close = 0;
  for (size_t i = 0; i < bars.size(); ++i) {
    const auto [o, h, l, c] = bars[i];
    // The first bar has no previous candle, so its open is the midpoint of its own open and close.
    // For (10, 12, 9, 11) that is 10.5.
    ha_open = i == 0 ? plain_midpoint(o, c) : plain_midpoint(ha_open, ha_close);
    // The close is computed after ha_open, so the open above still uses the previous bar's close.
    ha_close = (o + h + l + c) * 0.25;
    // The high and low are widened to include the synthetic open and close, so each row is a
    // consistent candle.
    out.push_back(std::vector<double>{ha_open, std::max({h, ha_open, ha_close}),
                                      std::min({l, ha_open, ha_close}), ha_close});
  }
  return out;
}

// First the plain Heikin-Ashi candles of the raw prices. Then, for each n, SmoothedHeikinAshi
// compared with the same construction applied to the per-price EMAs.
TEST(HeikinAshi, CandlesOfThePricesAndOfTheirEmas) {
  const std::vector<Candle> c = random_candles(300, 29);
  std::vector<std::array<double, 4>> raw;
  for (const Candle& k : c) raw.push_back({k.open, k.high, k.low, k.close});
  expect_rows_near(run_rows(*make("HeikinAshi", {}), c), heikin_ashi_rows(raw), 0.0);

  for (size_t n : {1, 3, 10}) {
    SCOPED_TRACE(n);
    // Ema(n) of each price: the mean of the first n, then alpha·x + beta·value fused.
    const double alpha = 2.0 / (static_cast<double>(n) + 1.0), beta = 1.0 - alpha;
    std::vector<std::array<double, 4>> smoothed;
    std::array<double, 4> ema{}, sum{};
    for (size_t i = 0; i < raw.size(); ++i) {
      for (size_t p = 0; p < 4; ++p) {
        // Over the first n bars, the EMA is the running mean. Only the mean at bar n − 1, taken
        // over all n, is emitted as the seed.
        if (i < n) {
          sum[p] += raw[i][p];
          ema[p] = sum[p] / static_cast<double>(i + 1);
        } else {
          // fma rounds once. The tolerance is 0, so the reference must round the same way.
          ema[p] = std::fma(alpha, raw[i][p], beta * ema[p]);
        }
      }
      // Bars before n − 1 have no full seed, so smoothed holds n − 1 fewer entries than raw.
      if (i + 1 >= n) smoothed.push_back(ema);
    }
    // n − 1 empty rows go in front so that expected rows line up with bar indices.
    Rows expected(n - 1, std::nullopt);
    for (const Row& r : heikin_ashi_rows(smoothed)) expected.push_back(r);
    expect_rows_near(run_rows(*make("SmoothedHeikinAshi", {static_cast<double>(n)}), c), expected,
                     0.0);
  }
}

TEST(HeikinAshi, FirstCandleOpensAtTheMidpointOfOpenAndClose) {
  auto ha = make("HeikinAshi", {});
  // No components are published before the first bar.
  EXPECT_TRUE(ha->outputs().empty());
  // For (10, 12, 9, 11), the open (10 + 11) / 2 and the close 42 / 4 both come to 10.5. The high
  // stays 12 and the low stays 9.
  EXPECT_EQ(update(*ha, candle(10, 12, 9, 11)), 10.5);
  const auto out = ha->outputs();
  ASSERT_EQ(out.size(), 4u);
  const std::array<std::pair<std::string_view, double>, 4> expected = {
      {{"open", 10.5}, {"high", 12.0}, {"low", 9.0}, {"close", 10.5}}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(out[i].name, expected[i].first);
    EXPECT_EQ(out[i].value, expected[i].second);
  }
}

}  // namespace
}  // namespace ostrel::testing
