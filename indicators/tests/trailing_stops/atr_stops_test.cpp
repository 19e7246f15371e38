// The stops built on the ATR: SuperTrend, AtrTrailingStop, AtrRatchet,
// VoltyStop, YoyoExit, ChandelierExit and ChandeKrollStop, each against a
// plain recomputation that follows the stated order of operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "stops_testing.hpp"

namespace ostrel::testing {
namespace {

// The rows of a stop that starts once the ATR has a value: step(i, atr,
// first) gives the row of bar i.
template <class Step>
Rows on_atr(const std::vector<Candle>& c, size_t n, Step step) {
  // Rows stay none until stop_atr has a value. first is true only on the first bar that has one,
  // so step can seed its carried state there.
  const auto atr = stop_atr(c, n);
  Rows out;
  bool first = true;
  for (size_t i = 0; i < c.size(); ++i) {
    if (!atr[i]) {
      out.push_back(std::nullopt);
      continue;
    }
    // step keeps its state in captured variables, so it must be called once per bar, in bar order,
    // as here.
    out.push_back(step(i, *atr[i], first));
    first = false;
  }
  return out;
}

TEST(AtrStops, SuperTrendFollowsItsBands) {
  const std::vector<Candle> c = random_candles(1500, 101);
  for (const auto& [n, k] : std::vector<std::pair<size_t, double>>{{1, 1.0}, {10, 1.5}, {14, 3}}) {
    SCOPED_TRACE(n);
    // Declared inside the loop, the band state restarts for each length and multiplier.
    double upper = 0, lower = 0, d = 1;
    const Rows expected = on_atr(c, n, [&](size_t i, double a, bool first) -> Row {
      const double mid = (c[i].high + c[i].low) * 0.5;
      // The bands sit k ATRs either side of the bar's midpoint.
      const double bu = mid + k * a, bl = mid - k * a;
      if (first) {
        upper = bu, lower = bl, d = 1;
      } else {
        const double prev_close = c[i - 1].close;
        // The upper band can only fall, unless the previous close broke above it; then it resets
        // to the fresh band. The lower band mirrors this.
        upper = (bu < upper || prev_close > upper) ? bu : upper;
        lower = (bl > lower || prev_close < lower) ? bl : lower;
        // The direction flips only when the close crosses the band on the opposite side. A
        // downtrend turns up above the upper band, and an uptrend turns down below the lower band.
        if (d < 0)
          d = c[i].close > upper ? 1 : -1;
        else
          d = c[i].close < lower ? -1 : 1;
      }
      // Uptrends report the lower band as the stop and downtrends the upper, followed by the
      // direction.
      return std::vector<double>{d > 0 ? lower : upper, d};
    });
    const Rows actual = run_rows(*make("SuperTrend", {double(n), k}), c);
    expect_rows_near(actual, expected, 0.0);
    // More than five direction changes make sure both branches are exercised.
    EXPECT_GT(turns(actual), 5);
  }
  // The first value is the lower band, direction +1.
  auto st = make("SuperTrend", {2, 1});
  EXPECT_FALSE(update(*st, candle(10, 12, 8, 11)));
  // Length 2 gives its first value on the second bar: the midpoint (13 + 9)/2 = 11 minus the
  // multiplier 1 times an ATR of 4.
  EXPECT_EQ(update(*st, candle(11, 13, 9, 12)), 11.0 - 1.0 * 4.0);
  EXPECT_EQ(st->outputs()[1].value, 1.0);
}

TEST(AtrStops, SingleValuedStopsMatchTheirDefinitions) {
  const std::vector<Candle> c = random_candles(1500, 103);
  const size_t n = 10;
  const double k = 1.5;
  // AtrTrailingStop: trail on one side, jump across on a cross.
  double stop = 0;
  const Rows atr_trailing = on_atr(c, n, [&](size_t i, double a, bool first) -> Row {
    const double off = a * k, x = c[i].close;
    if (first) {
      stop = x - off;
    } else {
      const double prev = c[i - 1].close;
      // While this close and the previous one stay on one side, the stop only tightens. When they
      // straddle it, the stop jumps to the other side of the close.
      if (x > stop && prev > stop)
        stop = std::max(stop, x - off);
      else if (x < stop && prev < stop)
        stop = std::min(stop, x + off);
      else
        stop = x > stop ? x - off : x + off;
    }
    return std::vector<double>{stop};
  });
  // VoltyStop: an anchor at the side's extreme close.
  double anchor = 0;
  bool long_side = true;
  // The anchor is the highest close since the long side began, or the lowest on the short side. A
  // close more than one offset past it switches sides and restarts the anchor at that close.
  const Rows volty = on_atr(c, n, [&](size_t i, double a, bool first) -> Row {
    const double off = a * k, x = c[i].close;
    double v;
    if (first) {
      anchor = x, v = x - off;
    } else if (long_side) {
      if (x < anchor - off)
        long_side = false, anchor = x, v = x + off;
      else
        anchor = std::max(anchor, x), v = anchor - off;
    } else {
      if (x > anchor + off)
        long_side = true, anchor = x, v = x - off;
      else
        anchor = std::min(anchor, x), v = anchor + off;
    }
    return std::vector<double>{v};
  });
  // YoyoExit: rises in the trade, waits outside it.
  bool in_trade = true;
  int exits = 0;
  // Reuses stop from AtrTrailingStop, but the first bar reseeds it. In the trade the stop only
  // rises; a close below it exits and freezes the stop. A later close that clears the stop by one
  // offset re-enters, with the stop at that close less the offset.
  const Rows yoyo = on_atr(c, n, [&](size_t i, double a, bool first) -> Row {
    const double off = a * k, x = c[i].close;
    if (first) {
      stop = x - off;
    } else if (in_trade) {
      if (x >= stop)
        stop = std::max(stop, x - off);
      else
        in_trade = false, ++exits;
    } else if (x > stop + off) {
      in_trade = true, stop = x - off;
    }
    return std::vector<double>{stop};
  });
  expect_rows_near(run_rows(*make("AtrTrailingStop", {double(n), k}), c), atr_trailing, 0.0);
  expect_rows_near(run_rows(*make("VoltyStop", {double(n), k}), c), volty, 0.0);
  expect_rows_near(run_rows(*make("YoyoExit", {double(n), k}), c), yoyo, 0.0);
  EXPECT_GT(exits, 5);
}

TEST(AtrStops, AtrRatchetTightensEveryBar) {
  const std::vector<Candle> c = random_candles(1500, 107);
  const size_t n = 14;
  const double m = 3, r = 0.1;
  double stop = 0, d = 0;
  // d starts at 0 and seeds the stop on the first ATR bar, so the first flag is unused. Afterwards
  // the stop creeps toward price by r ATRs every bar and resets m ATRs beyond the close when
  // crossed.
  const Rows expected = on_atr(c, n, [&](size_t i, double a, bool) -> Row {
    const double x = c[i].close;
    if (d == 0) {
      d = 1, stop = x - a * m;
    } else if (d > 0) {
      stop = stop + a * r;
      if (x < stop) d = -1, stop = x + a * m;
    } else {
      stop = stop - a * r;
      if (x > stop) d = 1, stop = x - a * m;
    }
    return std::vector<double>{stop, d};
  });
  const Rows actual = run_rows(*make("AtrRatchet", {double(n), m, r}), c);
  expect_rows_near(actual, expected, 0.0);
  EXPECT_GT(turns(actual), 5);
}

TEST(AtrStops, ChandelierAndChandeKrollHangFromTheExtremes) {
  const std::vector<Candle> c = random_candles(800, 109);
  // Highest high of the n bars ending at i; needs i + 1 ≥ n.
  const auto hh = [&](size_t i, size_t n) {
    double m = -INFINITY;
    for (size_t j = i + 1 - n; j <= i; ++j) m = std::max(m, c[j].high);
    return m;
  };
  const auto ll = [&](size_t i, size_t n) {
    double m = INFINITY;
    for (size_t j = i + 1 - n; j <= i; ++j) m = std::min(m, c[j].low);
    return m;
  };
  for (size_t n : {1, 22}) {
    SCOPED_TRACE(n);
    const Rows expected = on_atr(c, n, [&](size_t i, double a, bool) -> Row {
      // The long stop hangs 3 ATRs below the highest high, and the short stop 3 ATRs above the
      // lowest low.
      return std::vector<double>{hh(i, n) - a * 3.0, ll(i, n) + a * 3.0};
    });
    expect_rows_near(run_rows(*make("ChandelierExit", {double(n), 3}), c), expected, 0.0);
  }
  for (const auto& [p, q] : std::vector<std::pair<size_t, size_t>>{{10, 9}, {1, 1}, {3, 20}}) {
    // The trace label packs the pair, for example 1009 for p = 10, q = 9.
    SCOPED_TRACE(p * 100 + q);
    const double x = 1.5;
    const auto atr = stop_atr(c, p);
    std::vector<double> high_stops, low_stops;  // from bar p − 1 on
    Rows expected;
    for (size_t i = 0; i < c.size(); ++i) {
      if (i + 1 < p) {
        expected.push_back(std::nullopt);
        continue;
      }
      // First-stage stops start at bar p − 1 and come from the length-p extremes and the ATR.
      high_stops.push_back(hh(i, p) - x * *atr[i]);
      low_stops.push_back(ll(i, p) + x * *atr[i]);
      if (high_stops.size() < q) {
        expected.push_back(std::nullopt);
        continue;
      }
      // The second stage takes the lowest short-side stop and the highest long-side stop over the
      // last q first-stage stops. So the first row lands at index p + q − 2, which is 17 for p =
      // 10, q = 9.
      expected.push_back(std::vector<double>{
          *std::min_element(low_stops.end() - static_cast<std::ptrdiff_t>(q), low_stops.end()),
          *std::max_element(high_stops.end() - static_cast<std::ptrdiff_t>(q), high_stops.end())});
    }
    expect_rows_near(run_rows(*make("ChandeKrollStop", {double(p), x, double(q)}), c), expected,
                     0.0);
  }
}

}  // namespace
}  // namespace ostrel::testing
