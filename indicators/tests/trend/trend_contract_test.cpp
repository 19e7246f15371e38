// What every trend type shares: the first value on the warm-up bar, skipped
// bars that leave no trace, and the validation messages.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "indicator_testing.hpp"

namespace ostrel::testing {
namespace {

// warmup is the bar count at which the first value is expected; for example, Adx with 7 gets 14,
// which is 2n. candle_input selects whether corrupted bars may get a swapped high and low.
struct TrendCase {
  const char* type;
  std::vector<double> params;
  uint64_t warmup;
  bool candle_input;
};

const std::vector<TrendCase>& trend_cases() {
  // This static local is built on the first call and shared by every test below.
  static const std::vector<TrendCase> all = {
      {"Adx", {7}, 14, true},
      {"Adxr", {7}, 20, true},
      {"Aroon", {10}, 11, true},
      {"AroonOscillator", {10}, 11, true},
      {"ChoppinessIndex", {10}, 10, true},
      {"Dx", {7}, 8, true},
      {"MinusDi", {7}, 8, true},
      {"MinusDm", {7}, 8, true},
      {"PlusDi", {7}, 8, true},
      {"PlusDm", {7}, 8, true},
      {"PolarizedFractalEfficiency", {10, 5}, 15, false},
      {"Rwi", {10}, 10, true},
      {"TrendStrengthIndex", {10}, 10, false},
      {"TtmTrend", {6}, 6, true},
      {"VerticalHorizontalFilter", {10}, 11, false},
      {"Vortex", {10}, 11, true},
  };
  return all;
}

TEST(TrendFamily, FirstValueArrivesOnTheWarmUpBar) {
  const std::vector<Candle> c = random_candles(80, 41);
  for (const TrendCase& k : trend_cases()) {
    SCOPED_TRACE(k.type);
    expect_values_from_warmup(k.type, k.params, k.warmup, c);
  }
}

TEST(TrendFamily, SkippedBarsLeaveNoTrace) {
  const std::vector<Candle> clean = random_candles(150, 43);
  for (const TrendCase& k : trend_cases()) {
    SCOPED_TRACE(k.type);
    const HoledCandles holed = with_holes(clean, [&](size_t i) -> std::optional<Candle> {
      // Every bar whose index modulo 11 equals 3 is corrupted. Bar 3 gets a close of −∞, bar 14 of
      // a candle type gets its high and low swapped, and bar 25 gets a NaN close.
      if (i % 11 != 3) return std::nullopt;
      Candle bad = clean[i];
      if (k.candle_input && i % 2 == 0) std::swap(bad.high, bad.low);
      else bad.close = i % 3 ? NAN : -INFINITY;
      return bad;
    });
    // The series fed with the corrupted bars must match the clean one apart from those bars.
    expect_holes_leave_no_trace(k.type, k.params, clean, holed);
  }
}

TEST(TrendFamily, ValidationMessages) {
  const std::string max_period =
      "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  // Each entry pairs a build with the message it should produce, and an empty message marks an
  // accepted build. Periods up to 16777216 (2^24) pass, while 16777217 and 1e300 are rejected.
  expect_build_answers({
      {"ChoppinessIndex", {1}, "invalid period: choppiness index needs period >= 2"},
      {"Rwi", {1}, "invalid period: RWI requires period >= 2"},
      {"TrendStrengthIndex", {1}, "invalid period: period must be >= 2 for a regression"},
      {"ChoppinessIndex", {16777217}, max_period},
      {"Adx", {16777217}, max_period},
      {"Adxr", {1e300}, max_period},
      {"Aroon", {16777217}, max_period},
      {"Vortex", {16777217}, max_period},
      {"VerticalHorizontalFilter", {16777217}, max_period},
      {"Rwi", {16777217}, max_period},
      {"PolarizedFractalEfficiency", {16777217, 5}, max_period},
      {"PolarizedFractalEfficiency", {10, 16777217}, max_period},
      {"PolarizedFractalEfficiency", {10}, "missing parameter #1"},
      {"PlusDm", {0}, "parameter #0 must be a positive integer, got 0"},
      {"TtmTrend", {2.5}, "parameter #0 must be a positive integer, got 2.5"},
      // The bounds themselves are accepted, and the longest windows are built
      // without taking their full memory up front.
      {"ChoppinessIndex", {2}, ""},
      {"Rwi", {2}, ""},
      {"TrendStrengthIndex", {2}, ""},
      {"Adxr", {16777216}, ""},
      {"Aroon", {16777216}, ""},
      {"Rwi", {16777216}, ""},
      {"PolarizedFractalEfficiency", {16777216, 16777216}, ""},
  });
}

}  // namespace
}  // namespace ostrel::testing
