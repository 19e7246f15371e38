// The reversal systems: Psar, SarExt, ZigZag, ThreeLineBreak, NewPriceLines
// and PivotReversal.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "stops_testing.hpp"

namespace ostrel::testing {
namespace {

Series psar_reference(const std::vector<Candle>& c, double a0, double step, double amax) {
  Series out{std::nullopt};
  double s = 0, e = 0, a = a0;
  bool short_side = false;
  for (size_t i = 1; i < c.size(); ++i) {
    const double h = c[i].high, l = c[i].low;
    if (i == 1) {
      const double down = c[0].low - l, up = h - c[0].high;
      short_side = down > 0 && down > up;
      e = short_side ? l : h, s = short_side ? c[0].high : c[0].low, a = a0;
      out.push_back(s);  // the starting stop, not tested for a reversal
      continue;
    }
    const double cand = s + a * (e - s);
    s = short_side ? std::max({cand, c[i - 1].high, c[i - 2].high})
                   : std::min({cand, c[i - 1].low, c[i - 2].low});
    if (short_side && h >= s) {
      s = std::min({e, c[i - 1].low, l}), short_side = false, e = h, a = a0;
    } else if (!short_side && l <= s) {
      s = std::max({e, c[i - 1].high, h}), short_side = true, e = l, a = a0;
    } else if (short_side ? l < e : h > e) {
      e = short_side ? l : h, a = std::min(a + step, amax);
    }
    out.push_back(s);
  }
  return out;
}

TEST(Reversals, PsarMatchesTheParabolicSteps) {
  const std::vector<Candle> c = random_candles(2000, 157);
  for (const auto& f : std::vector<std::array<double, 3>>{{0.02, 0.02, 0.2}, {0.1, 0.05, 0.1}}) {
    expect_series_near(run_candles(*make("Psar", {f[0], f[1], f[2]}), c),
                       psar_reference(c, f[0], f[1], f[2]), 0.0);
  }
}

TEST(Reversals, PsarGivesTheStartingStopOnTheSecondCandleAndTestsFromTheThird) {
  struct Case {
    Candle first, second, third;
    double second_stop, third_stop;
  } cases[] = {
      // Long start (the moves are equal) at the first low 9: the second low
      // 8.5 crosses it, yet the starting stop stands. On the third candle the
      // stop is min(9 + 0.02 (10.5 - 9), 8.5, 9) = 8.5, which the low 8.4
      // crosses: it reverses to the extreme high 10.5.
      {candle(9.5, 10, 9, 9.5), candle(9.5, 10.5, 8.5, 9), candle(9, 9.6, 8.4, 9), 9, 10.5},
      // Short start at the first high 10: the second high 10.2 crosses it,
      // yet it stands; the third high 10.3 crosses max(10 + 0.02 (8 - 10),
      // 10.2, 10) = 10.2, so it reverses to the lowest of the extreme 8 and
      // the lows 8 and 9.
      {candle(9.5, 10, 9, 9.5), candle(9, 10.2, 8, 9), candle(9, 10.3, 9, 10), 10, 8},
      // No cross: the starting stops stand, held on the third candle by the
      // first candle's low 9 (long) or high 10 (short).
      {candle(9.5, 10, 9, 9.5), candle(9.5, 11, 9.5, 10.5), candle(10.5, 11, 10, 10.5), 9, 9},
      {candle(9.5, 10, 9, 9.5), candle(9, 9.5, 8, 8.5), candle(8.5, 9, 8, 8.5), 10, 10},
  };
  for (const Case& k : cases) {
    auto psar = make("Psar", {0.02, 0.02, 0.2});
    EXPECT_FALSE(update(*psar, k.first));
    EXPECT_EQ(update(*psar, k.second), k.second_stop);
    EXPECT_EQ(update(*psar, k.third), k.third_stop);
  }
}

Series sar_ext_reference(const std::vector<Candle>& c, const std::vector<double>& p) {
  Series out{std::nullopt};
  double s = 0, e = 0, a = 0;
  bool short_side = false;
  for (size_t i = 1; i < c.size(); ++i) {
    const double h = c[i].high, l = c[i].low;
    // From the second candle on the earlier candles are at least candle 1.
    const Candle& p1 = c[std::max<size_t>(i - 1, 1)];
    const Candle& p2 = c[std::max<size_t>(i < 2 ? 1 : i - 2, 1)];
    if (i == 1) {
      const double down = c[0].low - l, up = h - c[0].high;
      short_side = p[0] != 0 ? p[0] < 0 : down > 0 && down > up;
      s = p[0] != 0 ? std::fabs(p[0]) : short_side ? c[0].high : c[0].low;
      e = short_side ? l : h, a = short_side ? p[5] : p[2];
    } else {
      const double cand = s + a * (e - s);
      s = short_side ? std::max({cand, p1.high, p2.high}) : std::min({cand, p1.low, p2.low});
    }
    if (!short_side && l <= s) {
      s = std::max({e, p1.high, h}), s = s + p[1] * std::fabs(s);
      short_side = true, e = l, a = p[5];
    } else if (short_side && h >= s) {
      s = std::min({e, p1.low, l}), s = s - p[1] * std::fabs(s);
      short_side = false, e = h, a = p[2];
    } else if (!short_side && h > e) {
      e = h, a = std::min(a + p[3], p[4]);
    } else if (short_side && l < e) {
      e = l, a = std::min(a + p[6], p[7]);
    }
    out.push_back(short_side ? -s : s);
  }
  return out;
}

TEST(Reversals, SarExtMatchesItsStepsAndSignsTheShortSide) {
  const std::vector<Candle> c = random_candles(2000, 163);
  for (const std::vector<double>& p :
       std::vector<std::vector<double>>{{0, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2},
                                        {0, 0.01, 0.02, 0.01, 0.1, 0.04, 0.03, 0.3},
                                        {95, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2},
                                        {-105, 0.002, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2}}) {
    const Series actual = run_candles(*make("SarExt", p), c);
    expect_series_near(actual, sar_ext_reference(c, p), 0.0);
    EXPECT_TRUE(std::any_of(actual.begin(), actual.end(), [](auto v) { return v && *v < 0; }));
  }
  // A negative start opens short at its magnitude.
  auto short_start = make("SarExt", {-5, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2});
  EXPECT_FALSE(update(*short_start, candle(4, 4.5, 3, 4)));
  EXPECT_EQ(update(*short_start, candle(4, 4.8, 3.5, 4.5)), -5.0);
  // A positive start at 5 crossed by the second candle's low reverses at
  // once, to the extreme high 6 plus half of it.
  auto reversing = make("SarExt", {5, 0.5, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2});
  EXPECT_FALSE(update(*reversing, candle(10, 11, 9, 10)));
  EXPECT_EQ(update(*reversing, candle(5, 6, 4, 5)), -9.0);
}

TEST(Reversals, ZigZagValuesOnlyOnConfirmedSwings) {
  // Threshold 0.1: the high 12 is confirmed by the low 10.5 (at most 10.8),
  // then the low 10 by the high 11.2 (at least 11).
  const Rows rows =
      run_rows(*make("ZigZag", {0.1}),
               std::vector<Candle>{candle(9.5, 10, 9, 9.5), candle(11.5, 12, 11, 11.5),
                                   candle(11, 11.5, 10.9, 11), candle(11, 11, 10.5, 10.5),
                                   candle(10.5, 11, 10, 10.5), candle(10.5, 11.2, 10.5, 11)});
  expect_rows_near(rows,
                   Rows{std::nullopt, std::nullopt, std::nullopt, std::vector<double>{12, 1},
                        std::nullopt, std::vector<double>{10, -1}},
                   0.0);

  const std::vector<Candle> c = random_candles(3000, 167);
  const double t = 0.03;
  double d = 0, e = 0;
  const Rows expected = reference_rows(c, [&](size_t i) -> Row {
    const double h = c[i].high, l = c[i].low;
    Row row;
    if (i == 0) {
      d = 1, e = h;
    } else if (d > 0 && h > e) {
      e = h;
    } else if (d < 0 && l < e) {
      e = l;
    } else if (d > 0 && l <= e * (1 - t)) {
      row = std::vector<double>{e, 1};
      d = -1, e = l;
    } else if (d < 0 && h >= e * (1 + t)) {
      row = std::vector<double>{e, -1};
      d = 1, e = h;
    }
    return row;
  });
  const Rows actual = run_rows(*make("ZigZag", {t}), c);
  expect_rows_near(actual, expected, 0.0);
  EXPECT_GT(std::count_if(actual.begin(), actual.end(), [](const Row& r) { return r.has_value(); }),
            10);
}

TEST(Reversals, ThreeLineBreakNeedsEveryLineBrokenToReverse) {
  // Three lines: an equal close makes no line and no direction; 11.5 makes no
  // line in the up trend; 9.9 breaks all of 10, 11, 12; 10.5 breaks neither
  // the newest 9.9 downwards nor the highest of 11, 12, 9.9 upwards.
  expect_series_near(run_closes(*make("ThreeLineBreak", {3}), {10, 10, 11, 12, 11.5, 9.9, 10.5}),
                     Series{std::nullopt, std::nullopt, 1, 1, 1, -1, -1}, 0.0);

  const std::vector<double> x = random_closes(2000, 173);
  for (size_t n : {1, 3, 5}) {
    SCOPED_TRACE(n);
    std::vector<double> lines = {x[0]};
    double d = 0;
    Series expected{std::nullopt};
    for (size_t i = 1; i < x.size(); ++i) {
      const auto recent = [&] {
        return std::vector<double>(
            lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end());
      };
      const std::vector<double> r = recent();
      if (d >= 0 && x[i] > lines.back())
        lines.push_back(x[i]), d = 1;
      else if (d >= 0 && x[i] < *std::min_element(r.begin(), r.end()))
        lines.push_back(x[i]), d = -1;
      else if (d < 0 && x[i] < lines.back())
        lines.push_back(x[i]), d = -1;
      else if (d < 0 && x[i] > *std::max_element(r.begin(), r.end()))
        lines.push_back(x[i]), d = 1;
      expected.push_back(d == 0 ? std::nullopt : std::optional<double>(d));
    }
    expect_series_near(run_closes(*make("ThreeLineBreak", {double(n)}), x), expected, 0.0);
  }
}

TEST(Reversals, NewPriceLinesCountsRunsOfCloses) {
  // A run of 2 higher closes reads -1, of 2 lower closes +1; an unchanged
  // close resets both runs.
  expect_series_near(run_closes(*make("NewPriceLines", {2}), {1, 2, 3, 4, 2, 1, 1, 0, 0.5}),
                     Series{std::nullopt, 0, -1, -1, 0, 1, 0, 0, 0}, 0.0);
  expect_series_near(run_closes(*make("NewPriceLines", {3}), {5, 4, 3, 2, 1, 2}),
                     Series{std::nullopt, 0, 0, 1, 1, 0}, 0.0);
}

TEST(Reversals, PivotReversalCrossesTheLatestStrictPivots) {
  const std::vector<Candle> c = random_candles(3000, 179);
  for (const auto& [left, right] : std::vector<std::pair<size_t, size_t>>{{4, 2}, {1, 1}, {2, 5}}) {
    SCOPED_TRACE(left * 10 + right);
    std::optional<double> ph, pl;
    int signals = 0;
    const Series expected = [&] {
      Series out;
      for (size_t i = 0; i < c.size(); ++i) {
        if (i < left + right) {
          out.push_back(std::nullopt);
          continue;
        }
        const size_t centre = i - right;
        bool is_high = true, is_low = true;
        for (size_t j = i - left - right; j <= i; ++j) {
          if (j == centre) continue;
          is_high = is_high && c[j].high < c[centre].high;
          is_low = is_low && c[j].low > c[centre].low;
        }
        if (is_high) ph = c[centre].high;
        if (is_low) pl = c[centre].low;
        const double prev = c[i - 1].close, x = c[i].close;
        double v = 0;
        if (pl && prev >= *pl && x < *pl)
          v = -1;
        else if (ph && prev <= *ph && x > *ph)
          v = 1;
        signals += v != 0;
        out.push_back(v);
      }
      return out;
    }();
    expect_series_near(run_candles(*make("PivotReversal", {double(left), double(right)}), c),
                       expected, 0.0);
    EXPECT_GT(signals, 10);
  }
  // Equal highs beside the centre make no pivot.
  auto pr = make("PivotReversal", {1, 1});
  update(*pr, candle(10, 12, 9, 10));
  update(*pr, candle(10, 12, 9.5, 11));
  EXPECT_EQ(update(*pr, candle(11, 11, 10, 10)), 0.0);
  EXPECT_EQ(update(*pr, candle(10, 13, 10, 12.5)), 0.0);  // no pivot high to cross
}

}  // namespace
}  // namespace ostrel::testing
