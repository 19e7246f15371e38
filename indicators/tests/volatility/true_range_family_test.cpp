// The true range and the types built on its Wilder average (Atr, Natr,
// AtrBands, Keltner, StarcBands) and on its exponential average
// (VolatilityRatio), against plain recomputations in the stated order.

#include <gtest/gtest.h>

#include <cmath>

#include "kernels/true_range.hpp"
#include "volatility_testing.hpp"

namespace ostrel::testing {
namespace {

// Bar 0 has no previous close, so its true range is the plain high minus low. Every later bar
// takes the largest of that range and the two gaps from the previous close.
std::vector<double> true_ranges(const std::vector<Candle>& c) {
  std::vector<double> tr;
  for (size_t i = 0; i < c.size(); ++i) {
    const double range = c[i].high - c[i].low;
    if (i == 0) {
      tr.push_back(range);
      continue;
    }
    const double pc = c[i - 1].close;
    tr.push_back(std::max({range, std::fabs(c[i].high - pc), std::fabs(c[i].low - pc)}));
  }
  return tr;
}

// Wilder's average as stated: the seed mean, then fused atr·(n − 1) + tr
// times the stored 1/n.
std::vector<std::optional<double>> wilder(const std::vector<double>& x, size_t n) {
  // Before index n − 1 the rows are absent. At index n − 1 the seed is the plain mean of the first
  // n values. With n = 1 the seed is x[0], and fma(atr, 0, x[i]) * 1 returns x[i], so the average
  // equals the input.
  std::vector<std::optional<double>> out;
  double atr = 0.0, sum = 0.0;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i < n) {
      sum += x[i];
      if (i + 1 == n) atr = sum / static_cast<double>(n);
    } else {
      // The fused multiply-add rounds once, and the product uses the stored reciprocal instead of
      // dividing by n. The tests compare with tolerance 0, so any other order of operations could
      // differ in the last bit.
      atr = std::fma(atr, static_cast<double>(n) - 1.0, x[i]) * (1.0 / static_cast<double>(n));
    }
    out.push_back(i + 1 >= n ? std::optional<double>(atr) : std::nullopt);
  }
  return out;
}

// Atr, Natr, AtrBands, TrueRange and HighLowRange must match to the bit for lengths 1, 3 and 14.
// Only StarcBands gets a relative tolerance of 1e-12.
TEST(TrueRangeFamily, MatchPlainRecomputationsBitForBit) {
  const std::vector<Candle> c = random_candles(1500, 11);
  const std::vector<double> tr = true_ranges(c);
  const std::vector<double> closes = closes_of(c);
  for (size_t n : {1, 3, 14}) {
    SCOPED_TRACE(n);
    const double nd = static_cast<double>(n);
    const auto atr = wilder(tr, n);
    // Wraps a row builder so that a bar without an Atr value yields an absent row and every other
    // bar gets f(index, atr).
    auto with_atr = [&](auto f) {
      return reference_rows(c, [&](size_t i) -> Row {
        if (!atr[i]) return std::nullopt;
        return f(i, *atr[i]);
      });
    };
    expect_rows_near(run_rows(*make("Atr", {nd}), c),
                     with_atr([](size_t, double a) { return std::vector<double>{a}; }), 0.0);
    expect_rows_near(run_rows(*make("Natr", {nd}), c), with_atr([&](size_t i, double a) {
                       // The Atr is multiplied by 100 first and then divided by the close; with
                       // zero tolerance the reference must keep this order.
                       return std::vector<double>{a * 100.0 / c[i].close};
                     }),
                     0.0);
    expect_rows_near(
        run_rows(*make("AtrBands", {nd, 1.5}), c), with_atr([&](size_t i, double a) {
          return std::vector<double>{c[i].close + a * 1.5, c[i].close, c[i].close - a * 1.5};
        }),
        0.0);
    // Starc: Sma(2n) of the close around the Atr(n).
    expect_rows_near(
        run_rows(*make("StarcBands", {2 * nd, nd, 2.0}), c),
        reference_rows(c,
                       [&](size_t i) -> Row {
                         // StarcBands gets 2n for the close average and n for the Atr. last_n
                         // stays empty until 2n closes exist, so for n = 14 rows start at index
                         // 27, although the Atr starts at 13.
                         const auto w = last_n(closes, i, 2 * n);
                         if (w.empty() || !atr[i]) return std::nullopt;
                         // Starting from -0.0 makes the first addition return the first close
                         // exactly, keeping the sign even of a -0.0 close. The mean then divides
                         // by 2n, not by the window size.
                         double sum = -0.0;
                         for (double v : w) sum += v;
                         const double m = sum / (2 * nd);
                         return std::vector<double>{m + *atr[i] * 2.0, m, m - *atr[i] * 2.0};
                       }),
        1e-12);
  }
  expect_rows_near(run_rows(*make("TrueRange", {}), c),
                   reference_rows(c, [&](size_t i) -> Row { return std::vector<double>{tr[i]}; }),
                   0.0);
  expect_rows_near(run_rows(*make("HighLowRange", {}), c),
                   reference_rows(c,
                                  [&](size_t i) -> Row {
                                    // HighLowRange divides the bar's own range by its close and
                                    // ignores the previous close, unlike the true range.
                                    return std::vector<double>{(c[i].high - c[i].low) / c[i].close};
                                  }),
                   0.0);
}

TEST(TrueRangeFamily, KeltnerJoinsAnEmaOfTheCloseAndItsOwnAtr) {
  const std::vector<Candle> c = random_candles(600, 5);
  const std::vector<double> closes = closes_of(c);
  const auto atr = wilder(true_ranges(c), 10);
  // The close average uses length 20, so alpha is 2 / (20 + 1).
  const double alpha = 2.0 / 21.0;
  std::vector<std::optional<double>> ema;
  double e = 0.0, sum = 0.0;
  for (size_t i = 0; i < closes.size(); ++i) {
    if (i < 20) {
      sum += closes[i];
      // The average is seeded with the plain mean of the first 20 closes at index 19, and the
      // first row appears there.
      if (i == 19) e = sum / 20.0;
    } else {
      // alpha times the close is fused with (1 − alpha) · e computed first; the reference has to
      // repeat this order to match bit for bit.
      e = std::fma(alpha, closes[i], (1.0 - alpha) * e);
    }
    ema.push_back(i >= 19 ? std::optional<double>(e) : std::nullopt);
  }
  // The longer length sets the first value (bar 20) and the warm-up.
  auto keltner = make("Keltner", {20, 10, 2});
  // The Atr(10) is ready at index 9 and the average at 19, so the longer length sets both the
  // warm-up and the first row.
  EXPECT_EQ(keltner->warmup_period(), 20u);
  expect_rows_near(
      run_rows(*keltner, c),
      reference_rows(
          c,
          [&](size_t i) -> Row {
            if (!ema[i] || !atr[i]) return std::nullopt;
            return std::vector<double>{*ema[i] + 2 * *atr[i], *ema[i], *ema[i] - 2 * *atr[i]};
          }),
      0.0);
}

TEST(TrueRangeFamily, VolatilityRatioDividesByTheAverageBeforeTheBar) {
  const std::vector<Candle> c = random_candles(400, 3);
  const size_t n = 5;
  const double alpha = 2.0 / 6.0;
  // Row 0 is absent because the loop starts at bar 1. Bar 0's range is never computed, so the seed
  // is the mean of the true ranges of bars 1 to n.
  Rows expected{std::nullopt};
  double a = 0.0, seed = 0.0;
  for (size_t i = 1; i < c.size(); ++i) {
    const double pc = c[i - 1].close;
    const double tr =
        std::max({c[i].high - c[i].low, std::fabs(c[i].high - pc), std::fabs(c[i].low - pc)});
    if (i <= n) {
      seed += tr;
      if (i == n) a = seed / static_cast<double>(n);
      expected.push_back(std::nullopt);
      continue;
    }
    // The bar's true range is divided by the average as it stood before this bar, and only then is
    // the average updated. An average at or below zero gives a ratio of 0.
    expected.push_back(std::vector<double>{a <= 0.0 ? 0.0 : tr / a});
    a = tr * alpha + a * (1.0 - alpha);
  }
  const Rows actual = run_rows(*make("VolatilityRatio", {static_cast<double>(n)}), c);
  expect_rows_near(actual, expected, 0.0);
  // With n = 5, index 5 (the sixth bar) is still absent and index 6 has the first value. This
  // matches the warm-up of 16 for length 14 in the family table.
  EXPECT_FALSE(actual[n]);
  EXPECT_TRUE(actual[n + 1]);  // bar n + 2
}

TEST(TrueRangeFamily, SmallExamples) {
  // Atr(3): the first candle counts with its range, then true ranges 3 and 4
  // (gaps up and down from the previous close).
  const std::vector<Candle> c = {candle(10, 11, 9, 10), candle(12, 13, 12, 12.5),
                                 candle(9, 10, 8.5, 9), candle(9, 9, 9, 9)};
  // Tracing the true ranges: bar 1 has range 1, and its high of 13 sits 3 above the previous close
  // of 10, giving 3. Bar 2 has its low of 8.5 sitting 4 below 12.5, giving 4. Bar 3 is flat at the
  // previous close, giving 0.
  EXPECT_EQ(values(run_candles(*make("TrueRange", {}), c)), (std::vector<double>{2, 3, 4, 0}));
  const Series atr = run_candles(*make("Atr", {3}), c);
  EXPECT_FALSE(atr[1]);
  EXPECT_EQ(*atr[2], 3.0);
  // At index 2 the seed is (2 + 3 + 4) / 3 = 3. At index 3 it becomes (3·2 + 0)·(1/3), written the
  // same way the indicator fuses it.
  EXPECT_EQ(*atr[3], (3.0 * 2 + 0) * (1.0 / 3));
  // A close of 0 gives 0 instead of a division by zero.
  const Candle zero_close = candle(0, 1, -1, 0);
  // The candle has high 1, low -1 and close 0. Length 1 makes Natr answer on the first bar, so
  // both types have to handle the zero close there.
  EXPECT_EQ(*update(*make("Natr", {1}), zero_close), 0.0);
  EXPECT_EQ(*update(*make("HighLowRange", {}), zero_close), 0.0);
  // The kernel: the range alone without a previous close, else the widest gap.
  EXPECT_EQ(true_range(5, 3, std::nullopt), 2.0);
  EXPECT_EQ(true_range(5, 3, 10.0), 7.0);
}

}  // namespace
}  // namespace ostrel::testing
