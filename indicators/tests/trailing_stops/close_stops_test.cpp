// The stops of the close alone: PercentageTrailingStop, StepTrailingStop,
// RenkoTrailingStop, Nrtr, and the holding clock TimeBasedStop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "stops_testing.hpp"

namespace ostrel::testing {
namespace {

// A long/short trailing stop over closes: below(x) is the long stop for x,
// above(x) the short one.
template <class Below, class Above>
Series flip_trail(const std::vector<double>& x, Below below, Above above) {
  // The long stop rises through max while closes stay at or above it. A close below flips to the
  // short stop above(x), which falls through min until a close above it flips back.
  Series out;
  double stop = 0;
  bool long_mode = true;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i == 0)
      stop = below(x[i]);
    else if (long_mode && x[i] >= stop)
      stop = std::max(stop, below(x[i]));
    else if (long_mode)
      long_mode = false, stop = above(x[i]);
    else if (x[i] <= stop)
      stop = std::min(stop, above(x[i]));
    else
      long_mode = true, stop = below(x[i]);
    out.push_back(stop);
  }
  return out;
}

TEST(CloseStops, PercentageAndStepStopsTrailAndFlip) {
  const std::vector<double> x = random_closes(2000, 139);
  for (double p : {0.5, 3.0}) {
    // Using |v| keeps the distance positive even for a negative close.
    const auto d = [p](double v) { return std::fabs(v) * p / 100.0; };
    expect_series_near(
        run_closes(*make("PercentageTrailingStop", {p}), x),
        flip_trail(
            x, [&](double v) { return v - d(v); }, [&](double v) { return v + d(v); }),
        0.0);
  }
  for (double s : {0.25, 1.0, 3.0}) {
    expect_series_near(run_closes(*make("StepTrailingStop", {s}), x),
                       flip_trail(
                           x, [s](double v) { return s * std::floor((v - s) / s); },
                           [s](double v) { return s * std::ceil((v + s) / s); }),
                       0.0);
  }
  // Step 1: 10.5 sits on the grid step 9; 9.5 breaks it and the short stop
  // is the grid step 11.
  EXPECT_EQ(values(run_closes(*make("StepTrailingStop", {1}), {10.5, 12.2, 9.5, 10.5})),
            (std::vector<double>{9, 11, 11, 11}));
}

// Traced: 10 sets the anchor and stop 8, and 11.9 is under one brick up. 15 is floor(2.5) = 2
// bricks, so the anchor is 14 and the stop 12. 11.5 falls below 12 and turns down with stop 13.5.
// 9.4 is one brick down, giving anchor 9.5 and stop 11.5. 13.6 is above 11.5 and turns up, with
// stop 11.6.
TEST(CloseStops, RenkoStopMovesInWholeBricks) {
  // Brick 2 from 10: the anchor moves to 14 on 15 (two bricks), stays on 13,
  // and a close below 12 turns down at that close.
  EXPECT_EQ(
      values(run_closes(*make("RenkoTrailingStop", {2}), {10, 11.9, 15, 13, 11.5, 9.4, 13.6})),
      (std::vector<double>{8, 8, 12, 12, 13.5, 11.5, 11.6}));
  const std::vector<double> x = random_closes(2000, 149);
  for (double b : {0.5, 2.0}) {
    Series expected;
    double anchor = 0;
    bool up = true;
    for (size_t i = 0; i < x.size(); ++i) {
      double v;
      if (i == 0) {
        anchor = x[i], v = x[i] - b;
      } else if (up && x[i] < anchor - b) {
        up = false, anchor = x[i], v = x[i] + b;
      } else if (up) {
        // Only whole bricks of one or more move the anchor. A close just under the anchor gives a
        // negative k and leaves the anchor alone.
        const double k = std::floor((x[i] - anchor) / b);
        if (k >= 1) anchor = anchor + k * b;
        v = anchor - b;
      } else if (x[i] > anchor + b) {
        up = true, anchor = x[i], v = x[i] - b;
      } else {
        const double k = std::floor((anchor - x[i]) / b);
        if (k >= 1) anchor = anchor - k * b;
        v = anchor + b;
      }
      expected.push_back(v);
    }
    expect_series_near(run_closes(*make("RenkoTrailingStop", {b}), x), expected, 0.0);
  }
}

TEST(CloseStops, NrtrTrailsTheExtremeClose) {
  const std::vector<Candle> c = random_candles(2000, 151);
  const double r = 2.0 / 100.0;
  double d = 0, e = 0, stop = 0;
  // d = 0 marks the first bar. Afterwards e is the extreme close of the current side, and the stop
  // sits r beyond it, flipping to the close when crossed.
  const Rows expected = reference_rows(c, [&](size_t i) -> Row {
    const double x = c[i].close;
    if (d == 0) {
      d = 1, e = x, stop = (1 - r) * x;
    } else if (d > 0) {
      e = std::max(e, x), stop = (1 - r) * e;
      if (x < stop) d = -1, e = x, stop = (1 + r) * x;
    } else {
      e = std::min(e, x), stop = (1 + r) * e;
      if (x > stop) d = 1, e = x, stop = (1 - r) * x;
    }
    return std::vector<double>{stop, d};
  });
  const Rows actual = run_rows(*make("Nrtr", {2}), c);
  expect_rows_near(actual, expected, 0.0);
  EXPECT_GT(turns(actual), 5);
}

TEST(CloseStops, TimeBasedStopCountsToOne) {
  // The value is bars held over the length, capped at 1 once the length is reached.
  EXPECT_EQ(values(run_closes(*make("TimeBasedStop", {4}), {5, 6, 7, 8, 9, 10})),
            (std::vector<double>{0.25, 0.5, 0.75, 1, 1, 1}));
  EXPECT_EQ(values(run_closes(*make("TimeBasedStop", {3}), {5, 6})),
            (std::vector<double>{1.0 / 3.0, 2.0 / 3.0}));
}

}  // namespace
}  // namespace ostrel::testing
