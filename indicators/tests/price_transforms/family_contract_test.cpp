// What every type of the family shares: the first value on the warm-up bar,
// skipped bars that leave no trace, and the validation messages.

#include <gtest/gtest.h>

#include <string>

#include "volatility/volatility_testing.hpp"

namespace ostrel::testing {
namespace {

struct Case {
  const char* type;
  std::vector<double> params;
  uint64_t warmup;
  bool close_input = false;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"AvgPrice", {}, 1},
      {"BodySizePct", {}, 1},
      {"CloseVsOpen", {}, 1},
      {"HeikinAshi", {}, 1},
      {"MedianPrice", {}, 1},
      {"MidPoint", {14}, 14, true},
      {"MidPrice", {14}, 14},
      {"OvernightGap", {0}, 2},
      {"OvernightIntradayReturn", {-120}, 2},
      {"SmoothedHeikinAshi", {10}, 10},
      {"TurnOfMonth", {3, 3, 0}, 2},
      {"TypicalPrice", {}, 1},
      {"WeightedClose", {}, 1},
      {"WickRatio", {}, 1},
  };
  return all;
}

// Bars seven hours apart, so that the calendar members see many days.
std::vector<Candle> spaced_candles(size_t n, uint64_t seed) {
  std::vector<Candle> c = random_candles(n, seed);
  for (size_t i = 0; i < c.size(); ++i) c[i].time = static_cast<int64_t>(i) * 7 * 3'600'000;
  return c;
}

TEST(PriceTransformFamily, WindowedMembersAnswerFromTheWarmUpBarOn) {
  const std::vector<Candle> c = spaced_candles(60, 41);
  for (const Case& k : cases()) {
    SCOPED_TRACE(k.type);
    auto ind = make(k.type, k.params);
    EXPECT_EQ(ind->warmup_period(), k.warmup);
    const Series s = run_candles(*ind, c);
    size_t first = 0;
    while (first < s.size() && !s[first]) ++first;
    // The calendar members need a second day (TurnOfMonth a counted one), so
    // they start later than their nominal warm-up.
    if (std::string(k.type) == "TurnOfMonth" || std::string(k.type).starts_with("Overnight")) {
      EXPECT_GE(first + 1, k.warmup);
    } else {
      EXPECT_EQ(first + 1, k.warmup);
    }
    for (size_t i = first; i < s.size(); ++i) EXPECT_TRUE(s[i]) << "bar " << i;
  }
}

TEST(PriceTransformFamily, SkippedBarsLeaveNoTrace) {
  // A non-finite close for every member; for the candle members also a
  // candle whose high is below its low, and one whose open is above its
  // high. Each bad bar carries the next day's time, so a member that read it
  // would start a day early.
  const std::vector<Candle> clean = spaced_candles(300, 43);
  for (const Case& k : cases()) {
    SCOPED_TRACE(k.type);
    std::vector<Candle> holed;
    std::vector<bool> hole;
    for (size_t i = 0; i < clean.size(); ++i) {
      holed.push_back(clean[i]);
      hole.push_back(false);
      if (i % 11 == 5) {
        Candle bad = clean[i];
        bad.time += 86'400'000;
        if (!k.close_input && i % 3 == 0) {
          std::swap(bad.high, bad.low);
        } else if (!k.close_input && i % 3 == 1) {
          bad.open = bad.high + 1;
        } else {
          bad.close = i % 2 ? NAN : -INFINITY;
        }
        holed.push_back(bad);
        hole.push_back(true);
      }
    }
    auto ind = make(k.type, k.params);
    const Rows with_holes = run_rows(*ind, holed);
    Rows kept;
    for (size_t i = 0; i < holed.size(); ++i) {
      if (hole[i]) {
        EXPECT_FALSE(with_holes[i]) << "bar " << i;
      } else {
        kept.push_back(with_holes[i]);
      }
    }
    const Rows expected = run_rows(*make(k.type, k.params), clean);
    expect_rows_near(kept, expected, 0.0);
    EXPECT_TRUE(expected.back()) << "produced no value";
  }
}

TEST(PriceTransformFamily, ValidationMessages) {
  const std::string max_period =
      "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  const struct {
    const char* type;
    std::vector<double> params;
    std::string reason;
  } rows[] = {
      {"MidPoint", {0}, "parameter #0 must be a positive integer, got 0"},
      {"MidPoint", {16777217}, max_period},
      {"MidPrice", {}, "missing parameter #0"},
      {"MidPrice", {2.5}, "parameter #0 must be a positive integer, got 2.5"},
      {"SmoothedHeikinAshi", {16777217}, max_period},
      {"OvernightGap", {2147483648.0}, "parameter #0 must be an i32, got 2147483648"},
      {"OvernightIntradayReturn", {NAN}, "parameter #0 must be finite"},
      {"TurnOfMonth", {0, 0, 0}, "period must be greater than zero"},
      {"TurnOfMonth", {-1, 3, 0}, "parameter #0 must be a u32, got -1"},
      {"TurnOfMonth", {1, 4294967296.0, 0}, "parameter #1 must be a u32, got 4294967296"},
      {"TurnOfMonth", {1, 1}, "missing parameter #2"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(build_error(row.type, row.params),
              "invalid parameters for indicator " + std::string(row.type) + ": " + row.reason);
  }
  for (const auto& [type, params] : std::vector<std::pair<const char*, std::vector<double>>>{
           {"MidPoint", {16777216}},
           {"TurnOfMonth", {0, 1, 0}},
           {"TurnOfMonth", {1, 0, -2147483648.0}},
           {"TurnOfMonth", {4294967295.0, 4294967295.0, 0}},
           {"HeikinAshi", {7}}}) {
    EXPECT_EQ(build_error(type, params), "built") << type;
  }
}

}  // namespace
}  // namespace ostrel::testing
