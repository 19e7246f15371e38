// What every type of the family shares: the first value on the warm-up bar,
// skipped bars that leave no trace, and the validation messages.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "volatility_testing.hpp"

namespace ostrel::testing {
namespace {

// One row of the contract table. The type name and parameters go to make(). warmup is the bar
// count at which the first value must appear. candle_input tells the skipped-bars test that the
// type reads high and low, so a candle with high below low is a refused bar for it.
// first_value_at_warmup defaults to true; AverageDailyRange and FractalChaosBands set it to false,
// and for them only the reported warm-up period is compared.
struct Case {
  const char* type;
  std::vector<double> params;
  uint64_t warmup;
  bool candle_input;
  bool first_value_at_warmup = true;
};

// The table is a function-local static, built on the first call and returned by reference, so
// every test reads the same rows. The warm-up is not always the first parameter: ChaikinVolatility
// with 10 and 10 expects 20, HistoricalVolatility with 20 expects 21, MassIndex with 9 and 25
// expects 41, and StarcBands with 6 and 15 expects 15.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"AccelerationBands", {20, 4}, 20, true},
      {"Atr", {14}, 14, true},
      {"AtrBands", {14, 2}, 14, true},
      {"AverageDailyRange", {5, 0}, 5, true, false},
      {"BollingerBands", {20, 2}, 20, false},
      {"BollingerBandwidth", {20, 2}, 20, false},
      {"BomarBands", {20, 0.85}, 20, false},
      {"ChaikinVolatility", {10, 10}, 20, true},
      {"Donchian", {20}, 20, true},
      {"DoubleBollinger", {20, 1, 2}, 20, false},
      {"EwmaVolatility", {0.94}, 2, false},
      {"FractalChaosBands", {2}, 5, true, false},
      {"Garch11", {1e-6, 0.1, 0.85}, 2, false},
      {"GarmanKlassVolatility", {20, 252}, 20, true},
      {"HighLowRange", {}, 1, true},
      {"HistoricalVolatility", {20, 252}, 21, false},
      {"HurstChannel", {20, 1.5}, 20, true},
      {"Keltner", {20, 10, 2}, 20, true},
      {"LinRegChannel", {20, 2}, 20, false},
      {"MassIndex", {9, 25}, 41, true},
      {"MedianChannel", {20, 2}, 20, false},
      {"Natr", {14}, 14, true},
      {"ParkinsonVolatility", {20, 252}, 20, true},
      {"PercentB", {20, 2}, 20, false},
      {"ProjectionBands", {14}, 14, true},
      {"QuartileBands", {20}, 20, false},
      {"RogersSatchellVolatility", {20, 252}, 20, true},
      {"RviVolatility", {14}, 27, false},
      {"StandardErrorBands", {20, 2}, 20, false},
      {"StarcBands", {6, 15, 2}, 15, true},
      {"TrueRange", {}, 1, true},
      {"TtmSqueeze", {20, 2, 1.5}, 20, true},
      {"VolatilityCone", {10, 20}, 30, true},
      {"VolatilityOfVolatility", {10, 5}, 15, false},
      {"VolatilityRatio", {14}, 16, true},
      {"VwapStdDevBands", {2}, 1, true},
      {"YangZhangVolatility", {20, 252}, 21, true},
  };
  return all;
}

TEST(VolatilityFamily, FirstValueArrivesOnTheWarmUpBar) {
  // One candle series, from random_candles(120, 53), feeds every type, so a failure can be
  // reproduced for one type by its SCOPED_TRACE name alone.
  const std::vector<Candle> c = random_candles(120, 53);
  for (const Case& k : cases()) {
    SCOPED_TRACE(k.type);
    if (k.first_value_at_warmup) {
      expect_values_from_warmup(k.type, k.params, k.warmup, c);
    } else {
      // For these types no bar is pinned down; only warmup_period() of a freshly built indicator
      // must equal the table value.
      EXPECT_EQ(make(k.type, k.params)->warmup_period(), k.warmup);
    }
  }
}

TEST(VolatilityFamily, SkippedBarsLeaveNoTrace) {
  // Bars the input class refuses: a non-finite close for every type, and for
  // candle types also a candle whose high is below its low. Spaced across a
  // day boundary so that AverageDailyRange and the fractals produce values.
  std::vector<Candle> clean = random_candles(200, 59);
  // Bar i is stamped at i times seven hours (25,200,000 ms), so a calendar day turns every three
  // or four bars: bars 0, 7, 14 and 21 hours fall on day 0, and bar 4 at 28 hours on day 1.
  for (size_t i = 0; i < clean.size(); ++i) clean[i].time = static_cast<int64_t>(i) * 3'600'000 * 7;
  for (const Case& k : cases()) {
    SCOPED_TRACE(k.type);
    // Returns the refused bar to add at clean index i, or nothing. Only indices with i % 13 == 4
    // get one: 4, 17, 30, 43 and so on.
    const auto bad = [&](size_t i) -> std::optional<Candle> {
      if (i % 13 != 4) return std::nullopt;
      Candle bar = clean[i];
      // Candle types get high and low swapped at even indices (4, 30, 56); odd indices, and every
      // index of a close-only type, get a non-finite close instead. The close is NaN when i % 3 is
      // non-zero and +infinity otherwise, so 4 gives NaN and 30 gives infinity.
      if (k.candle_input && i % 2 == 0) std::swap(bar.high, bar.low);
      else bar.close = i % 3 ? NAN : INFINITY;
      // The refused bar is stamped one millisecond after the clean bar it copies, still seven
      // hours before the next clean bar.
      bar.time += 1;
      return bar;
    };
    // The helper gets the clean series and the same series with the refused bars added, for the
    // same type and parameters.
    expect_holes_leave_no_trace(k.type, k.params, clean, with_holes(clean, bad));
  }
}

TEST(VolatilityFamily, ValidationMessages) {
  // The same out-of-range length is rejected in whichever position holds a period. It is the first
  // parameter for most types and the second for StarcBands and ChaikinVolatility.
  const std::string max_period =
      "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  const std::string multiplier = "multiplier must be greater than zero";
  // Each row gives a type, its parameters and the expected message; an empty message means the
  // parameters must build. Generic parameter parsing answers before the type's own checks: a zero
  // period gives "parameter #0 must be a positive integer", a NaN omega gives "must be finite",
  // and 252.5 is refused as a non-integer. 2147483648 is refused as not an i32, while -2147483648
  // builds.
  expect_build_answers({
      {"BollingerBands", {20, 0}, multiplier},
      {"BollingerBands", {20, -1}, multiplier},
      {"BollingerBands", {0, 2}, "parameter #0 must be a positive integer, got 0"},
      {"PercentB", {20, 0}, multiplier},
      {"Keltner", {20, 10, -2}, multiplier},
      {"StarcBands", {20, 16777217, 2}, max_period},
      {"DoubleBollinger",
       {20, 2, 2},
       "invalid period: double bollinger requires k_outer > k_inner"},
      {"BomarBands",
       {20, 0},
       "invalid parameter: bomar bands coverage must be a finite value in (0.0, 1.0]"},
      {"BomarBands",
       {20, 1.5},
       "invalid parameter: bomar bands coverage must be a finite value in (0.0, 1.0]"},
      {"LinRegChannel", {1, 2}, "invalid period: linear regression channel needs period >= 2"},
      {"LinRegChannel", {20, 0}, multiplier},
      {"StandardErrorBands", {2, 2}, "invalid period: standard error bands need period >= 3"},
      {"TtmSqueeze",
       {1, 2, 1.5},
       "invalid period: TTM squeeze needs period >= 2 for the momentum regression"},
      {"TtmSqueeze", {20, 2, 0}, multiplier},
      {"FractalChaosBands", {16777217}, max_period},
      {"HistoricalVolatility",
       {1, 252},
       "invalid period: historical volatility period must be >= 2"},
      {"HistoricalVolatility", {20, 0}, "parameter #1 must be a positive integer, got 0"},
      {"HistoricalVolatility", {20, 252.5}, "parameter #1 must be a positive integer, got 252.5"},
      {"YangZhangVolatility", {1, 252}, "invalid period: Yang-Zhang period must be >= 2"},
      {"ParkinsonVolatility", {16777217, 252}, max_period},
      {"GarmanKlassVolatility", {16777217, 252}, max_period},
      {"RogersSatchellVolatility", {16777217, 252}, max_period},
      {"EwmaVolatility",
       {1},
       "invalid parameter: EWMA volatility lambda must be in the open interval (0, 1)"},
      {"EwmaVolatility",
       {0},
       "invalid parameter: EWMA volatility lambda must be in the open interval (0, 1)"},
      {"Garch11",
       {1e-6, 0.5, 0.5},
       "invalid parameter: GARCH(1,1) requires alpha + beta < 1 (covariance stationarity)"},
      {"Garch11", {0, 1, 1}, "invalid parameter: GARCH(1,1) omega must be > 0"},
      {"Garch11", {1e-6, -0.1, 0.5}, "invalid parameter: GARCH(1,1) alpha and beta must be >= 0"},
      {"Garch11", {NAN, 0.1, 0.5}, "parameter #0 must be finite"},
      {"VolatilityCone",
       {20, 1},
       "invalid period: volatility cone window and lookback must both be >= 2"},
      {"VolatilityOfVolatility", {1, 5}, "invalid period: vol-of-vol windows must both be >= 2"},
      {"ChaikinVolatility", {10, 16777217}, max_period},
      {"MassIndex", {16777217, 25}, max_period},
      {"AverageDailyRange", {5, 2147483648.0}, "parameter #1 must be an i32, got 2147483648"},
      {"Atr", {}, "missing parameter #0"},
      {"RviVolatility", {1}, "invalid period: RVI period must be >= 2"},
      {"RviVolatility", {16777217}, max_period},
      {"ProjectionBands", {1}, "invalid period: projection bands need period >= 2"},
      {"ProjectionBands", {16777217}, max_period},
      // The bounds themselves are accepted.
      {"BomarBands", {20, 1}, ""},
      {"LinRegChannel", {2, 2}, ""},
      {"StandardErrorBands", {3, 2}, ""},
      {"RviVolatility", {2}, ""},
      {"ProjectionBands", {2}, ""},
      {"DoubleBollinger", {20, -1, 0.5}, ""},
      {"VwapStdDevBands", {0}, ""},
      {"EwmaVolatility", {0.999}, ""},
      {"AverageDailyRange", {5, -2147483648.0}, ""},
  });
  // An alias is refused under its type's name.
  EXPECT_EQ(build_error("Bollinger", {16777217, 2}),
            "invalid parameters for indicator BollingerBands: " + max_period);
}

}  // namespace
}  // namespace ostrel::testing
