// The stops built on window statistics of the range and the close:
// ElderSafeZone, KaseDevStop, HiLoActivator, DonchianStop and ModifiedMaStop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "stops_testing.hpp"

namespace ostrel::testing {
namespace {

// The direction-stop pattern shared by these types: first value long at
// long_stop(i); a long trails by max and turns on a close below; a short
// trails by min and turns on a close above.
template <class Long, class Short>
Row trail(double& stop, double& d, double close, Long long_stop, Short short_stop) {
  // A zero direction occurs only on the first call, because every later branch leaves d at +1 or
  // −1. So each series opens long at long_stop(), whatever the close is.
  if (d == 0) {
    d = 1, stop = long_stop();
  } else if (d > 0) {
    // On the long side the stop can only rise. When the close falls below it, the stop restarts at
    // short_stop() rather than carrying the old level over, and the direction turns short.
    stop = std::max(stop, long_stop());
    if (close < stop) d = -1, stop = short_stop();
  } else {
    // This mirrors the long side: the stop can only fall, and a close above it restarts the long
    // stop.
    stop = std::min(stop, short_stop());
    if (close > stop) d = 1, stop = long_stop();
  }
  // The row is {stop, direction}. turns() reads the direction at index 1.
  return std::vector<double>{stop, d};
}

TEST(RangeStops, ElderSafeZoneAveragesOnlyThePenetrations) {
  const std::vector<Candle> c = random_candles(1500, 113);
  for (const auto& [n, k] : std::vector<std::pair<size_t, double>>{{1, 1.0}, {10, 2.5}}) {
    SCOPED_TRACE(n);
    double stop = 0, d = 0;
    // The window reads c[j − 1] for j down to i + 1 − n, so it needs i ≥ n. With n = 10 the first
    // row is at bar 10.
    const Rows expected = reference_rows(c, [&](size_t i) -> Row {
      if (i < n) return std::nullopt;
      double down = 0, up = 0;
      int down_count = 0, up_count = 0;
      for (size_t j = i + 1 - n; j <= i; ++j) {
        // Only bars whose low fell below the previous low add to the sum and to the count, so the
        // average covers the penetrations alone, not the whole window.
        const double dp = std::max(c[j - 1].low - c[j].low, 0.0);
        const double upp = std::max(c[j].high - c[j - 1].high, 0.0);
        down += dp, up += upp;
        down_count += dp > 0, up_count += upp > 0;
      }
      // A window with no penetration has a zero count. Its average is taken as 0 instead of
      // dividing by zero.
      const double down_avg = down_count ? down / down_count : 0.0;
      const double up_avg = up_count ? up / up_count : 0.0;
      // The long stop sits k times the average downside penetration below the low. The short stop
      // sits k times the average upside penetration above the high.
      return trail(
          stop, d, c[i].close, [&] { return c[i].low - k * down_avg; },
          [&] { return c[i].high + k * up_avg; });
    });
    const Rows actual = run_rows(*make("ElderSafeZone", {double(n), k}), c);
    expect_rows_near(actual, expected, 1e-12);
    // More than five turns makes sure both the long and short branches of trail were exercised,
    // not just the opening long run.
    EXPECT_GT(turns(actual), 5);
  }
  // A window without a single penetration averages 0: the stop is the low.
  auto esz = make("ElderSafeZone", {2, 2});
  // Three identical candles never penetrate, so down_avg is 0. The first value, at bar 2 with n =
  // 2, is the low 9 minus 2·0.
  for (int i = 0; i < 3; ++i) update(*esz, candle(10, 11, 9, 10));
  EXPECT_EQ(esz->outputs()[0].value, 9.0);
}

TEST(RangeStops, KaseDevStopTrailsTheExtremeByTheRangeDeviation) {
  const std::vector<Candle> c = random_candles(1500, 127);
  for (const auto& [n, k] : std::vector<std::pair<size_t, double>>{{2, 0.5}, {10, 1.0}}) {
    SCOPED_TRACE(n);
    double stop = 0, d = 0, e = 0;
    const Rows expected = reference_rows(c, [&](size_t i) -> Row {
      if (i < n) return std::nullopt;
      std::vector<double> ranges;
      for (size_t j = i + 1 - n; j <= i; ++j) {
        // Each range spans two bars: the higher of both highs minus the lower of both lows.
        ranges.push_back(std::max(c[j].high, c[j - 1].high) - std::min(c[j].low, c[j - 1].low));
      }
      const double offset = plain_mean(ranges) + k * sample_sd(ranges);
      const double h = c[i].high, l = c[i].low, x = c[i].close;
      // Unlike trail, this keeps the extreme e of the current side. A long stop is the highest
      // high since the turn minus the offset, and each turn resets e to the turning bar's high or
      // low.
      if (d == 0) {
        d = 1, e = h, stop = h - offset;
      } else if (d > 0) {
        e = std::max(e, h), stop = std::max(stop, e - offset);
        if (x < stop) d = -1, e = l, stop = l + offset;
      } else {
        e = std::min(e, l), stop = std::min(stop, e + offset);
        if (x > stop) d = 1, e = h, stop = h - offset;
      }
      return std::vector<double>{stop, d};
    });
    const Rows actual = run_rows(*make("KaseDevStop", {double(n), k}), c);
    // The looser 1e-9 tolerance allows for differences in how the mean and deviation are summed.
    expect_rows_near(actual, expected, 1e-9);
    EXPECT_GT(turns(actual), 5);
  }
}

TEST(RangeStops, HiLoActivatorSwitchesOnThePreviousAverages) {
  const std::vector<Candle> c = random_candles(1500, 131);
  for (size_t n : {1, 3, 10}) {
    SCOPED_TRACE(n);
    bool up = true;
    double prev_h = 0, prev_l = 0;
    const Rows expected = reference_rows(c, [&](size_t i) -> Row {
      // The averages first exist at bar n − 1. That bar only seeds prev_h and prev_l, so the first
      // value comes at bar n.
      if (i + 1 < n) return std::nullopt;
      std::vector<double> highs, lows;
      for (size_t j = i + 1 - n; j <= i; ++j) highs.push_back(c[j].high), lows.push_back(c[j].low);
      Row row;
      if (i + 1 > n) {
        // Above the previous high average the side turns up, and below the previous low average it
        // turns down. A close between them keeps the side, which starts up.
        if (c[i].close > prev_h)
          up = true;
        else if (c[i].close < prev_l)
          up = false;
        // The value is the previous bar's low average when up and its high average when down.
        row = std::vector<double>{up ? prev_l : prev_h};
      }
      // The averages are updated only after the decision, so each bar is judged against the
      // averages of the bar before it.
      prev_h = plain_mean(highs), prev_l = plain_mean(lows);
      return row;
    });
    expect_rows_near(run_rows(*make("HiLoActivator", {double(n)}), c), expected, 1e-12);
  }
}

TEST(RangeStops, DonchianStopAndModifiedMaStop) {
  const std::vector<Candle> c = random_candles(1000, 137);
  const size_t n = 20;
  expect_rows_near(run_rows(*make("DonchianStop", {double(n)}), c),
                   reference_rows(c,
                                  [&](size_t i) -> Row {
                                    // Rows hold {lowest low, highest high} of the last n bars,
                                    // from bar n − 1. Tolerance 0 requires exact equality.
                                    if (i + 1 < n) return std::nullopt;
                                    double lo = INFINITY, hi = -INFINITY;
                                    for (size_t j = i + 1 - n; j <= i; ++j)
                                      lo = std::min(lo, c[j].low), hi = std::max(hi, c[j].high);
                                    return std::vector<double>{lo, hi};
                                  }),
                   0.0);
  for (size_t m : {1, 5, 20}) {
    SCOPED_TRACE(m);
    double ma = 0, sum = 0, stop = 0, d = 0;
    const double md = static_cast<double>(m);
    const Rows expected = reference_rows(c, [&](size_t i) -> Row {
      const double x = c[i].close;
      // The first m − 1 closes are only summed. The bar that completes m closes seeds the average
      // with their simple mean.
      if (i + 1 < m) {
        sum += x;
        return std::nullopt;
      }
      if (i + 1 == m) {
        ma = (sum + x) / md;
        // The side is set by the close against that mean. A close equal to the mean starts long.
        d = x < ma ? -1 : 1, stop = ma;
        return std::vector<double>{stop, d};
      }
      // This is Wilder-style smoothing. With m = 1 it reduces to ma = x, so the stop follows the
      // close exactly.
      ma = (x + ma * (md - 1)) / md;
      if (d > 0) {
        stop = std::max(stop, ma);
        // Unlike trail, a turn resets the stop to the current average rather than to a
        // high/low-based level.
        if (x < stop) d = -1, stop = ma;
      } else {
        stop = std::min(stop, ma);
        if (x > stop) d = 1, stop = ma;
      }
      return std::vector<double>{stop, d};
    });
    const Rows actual = run_rows(*make("ModifiedMaStop", {md}), c);
    // Tolerance 0 holds only if the type performs the same operations in the same order.
    expect_rows_near(actual, expected, 0.0);
    EXPECT_GT(turns(actual), 3);
  }
  // The first average decides the side: a close below it starts short.
  auto mms = make("ModifiedMaStop", {2});
  update(*mms, close_only(10));
  // The mean of 10 and 8 is 9. The close 8 is below it, so the stop is 9 and the direction is −1.
  EXPECT_EQ(update(*mms, close_only(8)), 9.0);
  EXPECT_EQ(mms->outputs()[1].value, -1.0);
}

}  // namespace
}  // namespace ostrel::testing
