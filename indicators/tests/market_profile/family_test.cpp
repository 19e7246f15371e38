// What every market-profile type shares: refused parameters, the warm-up, and
// invalid candles that leave no trace.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "indicator_testing.hpp"

namespace ostrel::testing {
namespace {

// One expected row per market-profile type: the build parameters, the warm-up that warmup_period()
// must report, and the index of the first bar that yields a value.
struct Built {
  const char* type;
  std::vector<double> params;
  uint64_t warmup;
  size_t first_value_bar;
};

// The first value bar is always one less than the warm-up: NakedPoc {3, 8} reports 3 and first
// answers on bar 2.
const Built kFamily[] = {
    {"VolumeProfile", {6, 8}, 6, 5},       {"TpoProfile", {6, 8}, 6, 5},
    {"ValueArea", {6, 8, 0.7}, 6, 5},      {"CompositeProfile", {6, 8, 0.7}, 6, 5},
    {"HighLowVolumeNodes", {6, 8}, 6, 5},  {"NakedPoc", {3, 8}, 3, 2},
    {"ProfileShape", {6, 8}, 6, 5},        {"SinglePrints", {6, 8}, 6, 5},
    {"VolumeWeightedSr", {6}, 6, 5},       {"InitialBalance", {6}, 1, 0},
    {"OpeningRange", {6}, 1, 0},           {"SessionHighLow", {-300}, 1, 0},
    {"SessionRange", {120}, 1, 0},
};

TEST(MarketProfileFamily, WarmUpAndFirstValue) {
  const std::vector<Candle> candles = random_candles(20);
  for (const Built& b : kFamily) {
    SCOPED_TRACE(b.type);
    auto ind = make(b.type, b.params);
    EXPECT_EQ(ind->warmup_period(), b.warmup);
    const Series values = run_candles(*ind, candles);
    // Bars before first_value_bar must be empty and every later bar must hold a value; 20 candles
    // reach past the largest first value bar, 5.
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].has_value(), i >= b.first_value_bar) << i;
  }
}

TEST(MarketProfileFamily, InvalidCandlesLeaveNoTrace) {
  // Hourly candles over several days, so the sessions change too.
  std::vector<Candle> clean = random_candles(400, 23);
  // Each step adds 3,600,000 ms, so the 400 candles span about sixteen days.
  for (size_t i = 0; i < clean.size(); ++i) clean[i].time = static_cast<int64_t>(i) * 3'600'000;
  // Each bad candle breaks one price rule: a NaN or infinite field, or high, low and open out of
  // order.
  const Candle bad[] = {candle(100, 99, 101, 100, 1), candle(100, 101, 99, NAN, 1),
                        candle(98, 101, 99, 100, 1), candle(100, INFINITY, 99, 100, 1),
                        candle(100, 101, NAN, 100, 1)};
  std::vector<Candle> holed;
  std::vector<bool> valid;
  for (size_t i = 0; i < clean.size(); ++i) {
    holed.push_back(clean[i]);
    valid.push_back(true);
    // A bad candle follows clean candles 2, 9, 16, 23, 30 and so on; i % 5 then gives 2, 4, 1, 3,
    // 0, so all five kinds recur.
    if (i % 7 == 2) {
      holed.push_back(bad[i % 5]);
      // One day later than its neighbour, so if any type accepted it, the session types would
      // reset and the next clean candle would differ.
      holed.back().time = clean[i].time + 86'400'000;  // would start a new session
      valid.push_back(false);
    }
  }
  // One instance sees the stream with holes and a twin sees only the clean candles; next_clean
  // keeps the twin on the same clean candle.
  for (const Built& b : kFamily) {
    SCOPED_TRACE(b.type);
    auto with_holes = make(b.type, b.params);
    auto without = make(b.type, b.params);
    size_t next_clean = 0;
    for (size_t i = 0; i < holed.size(); ++i) {
      const std::optional<double> got = update(*with_holes, holed[i]);
      if (!valid[i]) {
        ASSERT_FALSE(got) << i;
        continue;
      }
      // The twin advances only on valid entries, so both have seen the same clean candles before
      // the comparison.
      const std::optional<double> expected = update(*without, clean[next_clean++]);
      ASSERT_EQ(got, expected) << i;
      // Matching every named output as well as the value shows the refused candle left no state
      // behind.
      const auto a = with_holes->outputs(), e = without->outputs();
      ASSERT_EQ(a.size(), e.size());
      for (size_t j = 0; j < a.size(); ++j) {
        ASSERT_EQ(a[j].name, e[j].name);
        ASSERT_EQ(a[j].value, e[j].value) << i;
      }
    }
  }
}

// Each row gives a type, its parameters and the expected error text; an empty text means the build
// succeeds. As the rows show, 16777216 is accepted and 16777217 is refused with the window-length
// message.
TEST(MarketProfileFamily, RefusedParameters) {
  const std::string max = "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  const std::string pct = "value_area_pct must be in (0, 1]";
  expect_build_answers({
      // n, then the bin count, by the window-length rule; huge values saturate.
      {"VolumeProfile", {0, 10}, "parameter #0 must be a positive integer, got 0"},
      {"VolumeProfile", {16777217, 10}, max},
      {"TpoProfile", {10, 16777217}, max},
      {"HighLowVolumeNodes", {1e300, 1e300}, max},
      {"SinglePrints", {2, 16777216}, ""},
      {"NakedPoc", {10, 16777217}, max},
      {"NakedPoc", {10}, "missing parameter #1"},
      // ProfileShape: n, then at least three bins, then the bin count's limit.
      {"ProfileShape", {16777217, 2}, max},
      {"ProfileShape", {10, 2}, "invalid period: profile shape needs bins >= 3"},
      {"ProfileShape", {10, 16777217}, max},
      {"ProfileShape", {10, 3}, ""},
      // The value-area fraction; the two types differ in the error's kind.
      {"ValueArea", {10, 24, 0}, "invalid period: " + pct},
      {"ValueArea", {10, 24, 1.5}, "invalid period: " + pct},
      {"ValueArea", {10, 24, 70}, "invalid period: " + pct},
      {"ValueArea", {10, 24, 1}, ""},
      {"ValueArea", {16777217, 24, 0}, max},
      {"ValueArea", {10, 24}, "missing parameter #2"},
      {"CompositeProfile", {10, 24, -0.1}, "invalid parameter: " + pct},
      {"CompositeProfile", {10, 24, 1.0000000000000002}, "invalid parameter: " + pct},
      {"CompositeProfile", {10, 24, NAN}, "parameter #2 must be finite"},
      {"VolumeWeightedSr", {16777217}, max},
      {"InitialBalance", {16777217}, max},
      {"OpeningRange", {16777217}, max},
      {"OpeningRange", {16777216}, ""},
      {"SessionHighLow", {2147483648}, "parameter #0 must be an i32, got 2147483648"},
      {"SessionRange", {1.5}, "parameter #0 must be an i32, got 1.5"},
      {"SessionRange", {-2147483648}, ""},
  });
}

}  // namespace
}  // namespace ostrel::testing
