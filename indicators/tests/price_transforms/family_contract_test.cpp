// What every type of the family shares: the first value on the warm-up bar,
// skipped bars that leave no trace, and the validation messages.

#include <gtest/gtest.h>

#include <string>

#include "indicator_testing.hpp"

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
    // The calendar members need a second day (TurnOfMonth a counted one), so
    // they start later than their nominal warm-up.
    if (std::string(k.type) == "TurnOfMonth" || std::string(k.type).starts_with("Overnight")) {
      auto ind = make(k.type, k.params);
      EXPECT_EQ(ind->warmup_period(), k.warmup);
      const Series s = run_candles(*ind, c);
      const size_t first = first_value_bar(s);
      EXPECT_GE(first, k.warmup);
      for (size_t i = first - 1; i < s.size(); ++i) EXPECT_TRUE(s[i]) << "bar " << i;
    } else {
      expect_values_from_warmup(k.type, k.params, k.warmup, c);
    }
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
    const auto bad = [&](size_t i) -> std::optional<Candle> {
      if (i % 11 != 5) return std::nullopt;
      Candle bar = clean[i];
      bar.time += 86'400'000;
      if (!k.close_input && i % 3 == 0) {
        std::swap(bar.high, bar.low);
      } else if (!k.close_input && i % 3 == 1) {
        bar.open = bar.high + 1;
      } else {
        bar.close = i % 2 ? NAN : -INFINITY;
      }
      return bar;
    };
    expect_holes_leave_no_trace(k.type, k.params, clean, with_holes(clean, bad));
  }
}

TEST(PriceTransformFamily, ValidationMessages) {
  const std::string max_period =
      "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  expect_build_answers({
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
      {"MidPoint", {16777216}, ""},
      {"TurnOfMonth", {0, 1, 0}, ""},
      {"TurnOfMonth", {1, 0, -2147483648.0}, ""},
      {"TurnOfMonth", {4294967295.0, 4294967295.0, 0}, ""},
      {"HeikinAshi", {7}, ""},
  });
}

}  // namespace
}  // namespace ostrel::testing
