// What every trailing-stop and reversal type shares: the warm-up, skipped
// bars that leave no trace, huge lengths that cost nothing up front, and the
// validation messages.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "indicators/trailing_stops/trailing_stops.hpp"
#include "stops_testing.hpp"

namespace ostrel::testing {
namespace {

// warmup is the expected warmup_period. candle_input says whether the type reads whole candles,
// which decides the kind of bad bar fed below. ZigZag alone turns off the every-bar check and has
// only its warmup_period compared.
struct Case {
  const char* type;
  std::vector<double> params;
  uint64_t warmup;
  bool candle_input;
  bool value_on_every_bar_from_warmup = true;
};

// Built once on the first call and shared by every test in the file.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"AtrRatchet", {14, 3, 0.05}, 14, true},
      {"AtrTrailingStop", {14, 3}, 14, true},
      {"ChandeKrollStop", {10, 1, 9}, 18, true},
      {"ChandelierExit", {22, 3}, 22, true},
      {"DonchianStop", {20}, 20, true},
      {"ElderSafeZone", {10, 2.5}, 11, true},
      {"HiLoActivator", {3}, 4, true},
      {"KaseDevStop", {10, 2}, 11, true},
      {"ModifiedMaStop", {20}, 20, true},
      {"NewPriceLines", {3}, 2, true},
      {"Nrtr", {2}, 1, true},
      {"PercentageTrailingStop", {5}, 1, false},
      {"PivotReversal", {4, 2}, 7, true},
      {"Psar", {0.02, 0.02, 0.2}, 2, true},
      {"RenkoTrailingStop", {1}, 1, false},
      {"SarExt", {0, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2}, 2, true},
      {"StepTrailingStop", {1}, 1, false},
      {"SuperTrend", {10, 3}, 10, true},
      {"ThreeLineBreak", {3}, 2, true},
      {"TimeBasedStop", {20}, 1, true},
      {"VoltyStop", {14, 2}, 14, true},
      {"YoyoExit", {14, 2}, 14, true},
      {"ZigZag", {0.02}, 2, true, false},
  };
  return all;
}

TEST(TrailingStopFamily, FirstValueArrivesOnTheWarmUpBar) {
  const std::vector<Candle> c = random_candles(150, 181);
  for (const Case& k : cases()) {
    SCOPED_TRACE(k.type);
    if (k.value_on_every_bar_from_warmup) {
      expect_values_from_warmup(k.type, k.params, k.warmup, c);
    } else {
      EXPECT_EQ(make(k.type, k.params)->warmup_period(), k.warmup);
    }
  }
}

TEST(TrailingStopFamily, SkippedBarsLeaveNoTrace) {
  // A non-finite close for every type, and for candle types also a candle
  // whose high is below its low, including the very first bar.
  const std::vector<Candle> clean = random_candles(400, 191);
  for (const Case& k : cases()) {
    SCOPED_TRACE(k.type);
    // Every 13th bar, bar 0 included, is spoiled. Candle types get high and low swapped on even
    // indices; otherwise the close becomes NaN, or −∞ when i is a multiple of 3. So a close type
    // gets −∞ at bar 0, NaN at bar 13 and −∞ at bar 39.
    const auto bad = [&](size_t i) -> std::optional<Candle> {
      if (i % 13 != 0) return std::nullopt;
      Candle bar = clean[i];
      if (k.candle_input && i % 2 == 0) std::swap(bar.high, bar.low);
      else bar.close = i % 3 ? NAN : -INFINITY;
      return bar;
    };
    expect_holes_leave_no_trace(k.type, k.params, clean, with_holes(clean, bad, true), false);
  }
}

TEST(TrailingStopFamily, LongestLengthsBuildAndRunCheaply) {
  // Windows take memory as data arrives: every length at its maximum costs
  // little over a few hundred bars.
  const double m = 16777216;
  const std::vector<Candle> c = random_candles(300, 193);
  for (const auto& [type, params] :
       std::vector<std::pair<const char*, std::vector<double>>>{{"AtrRatchet", {m, 3, 0.05}},
                                                                {"ChandeKrollStop", {m, 1, m}},
                                                                {"ChandelierExit", {m, 3}},
                                                                {"DonchianStop", {m}},
                                                                {"ElderSafeZone", {m, 2}},
                                                                {"HiLoActivator", {m}},
                                                                {"KaseDevStop", {m, 2}},
                                                                {"ModifiedMaStop", {m}},
                                                                {"NewPriceLines", {m}},
                                                                {"PivotReversal", {m, m}},
                                                                {"SuperTrend", {m, 3}},
                                                                {"ThreeLineBreak", {m}},
                                                                {"TimeBasedStop", {m}},
                                                                {"VoltyStop", {m, 2}}}) {
    SCOPED_TRACE(type);
    const Series s = run_candles(*make(type, params), c);
    // Over 300 bars, windows of that length never fill, so most types still have no value on the
    // last bar. ThreeLineBreak and TimeBasedStop must have one regardless, and NewPriceLines is
    // left unchecked.
    if (std::string(type) == "ThreeLineBreak" || std::string(type) == "TimeBasedStop") {
      EXPECT_TRUE(s.back());
    } else if (std::string(type) != "NewPriceLines") {
      EXPECT_FALSE(s.back());
    }
  }
}

TEST(TrailingStopFamily, ValidationMessages) {
  const std::string max_period =
      "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  const std::string multiplier = "multiplier must be greater than zero";
  const std::vector<double> sar = {0, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2};
  // Copies the eight accepted SarExt parameters and replaces one, so each case breaks a single
  // rule.
  const auto sar_with = [&](size_t i, double v) {
    std::vector<double> p = sar;
    p[i] = v;
    return p;
  };
  // The order of checks matters: SuperTrend reports its multiplier before its length,
  // ChandelierExit its length before its multiplier, and Psar every factor before af_start ≤
  // af_max. Nrtr's percentage range is open, so 0 and 100 fail while 99.9 builds.
  // PercentageTrailingStop accepts 0 but not NaN. A zero at SarExt index 1 builds, while a zero at
  // index 3 does not.
  expect_build_answers({
      {"SuperTrend", {16777217, 0}, multiplier},  // the multiplier first
      {"SuperTrend", {16777217, 3}, max_period},
      {"SuperTrend", {10, -1}, multiplier},
      {"Psar", {0.3, 0.02, 0.2}, "invalid period: af_start must be <= af_max"},
      {"Psar", {0.02, 0, 0.2}, multiplier},
      {"Psar", {0.3, 0.02, -0.2}, multiplier},  // every factor before the order
      {"SarExt", sar_with(1, -0.1), multiplier},
      {"SarExt", sar_with(2, 0.3), "invalid period: acceleration init must be <= max"},
      {"SarExt", sar_with(3, 0), multiplier},
      {"SarExt", sar_with(6, -1), multiplier},
      {"SarExt", sar_with(5, 0.3), "invalid period: acceleration init must be <= max"},
      {"SarExt",
       {0, 0, 0.3, 0.02, 0.2, 0, 0.02, 0.2},
       "invalid period: acceleration init must be <= max"},  // the long side first
      {"ChandelierExit", {22, 0}, multiplier},
      {"ChandelierExit", {16777217, 0}, max_period},  // the length first
      {"ChandeKrollStop", {10, 0, 9}, multiplier},
      {"ChandeKrollStop", {10, 1, 16777217}, max_period},
      {"AtrTrailingStop", {14, 0}, multiplier},
      {"AtrRatchet", {14, 0, 0.05}, multiplier},
      {"AtrRatchet", {14, 3, -0.05}, multiplier},
      {"ElderSafeZone", {10, 0}, multiplier},
      {"KaseDevStop", {1, 0}, "invalid period: Kase DevStop period must be >= 2"},
      {"KaseDevStop", {16777217, 2}, max_period},
      {"KaseDevStop", {10, 0}, multiplier},
      {"VoltyStop", {14, -2}, multiplier},
      {"YoyoExit", {14, 0}, multiplier},
      {"Nrtr", {0}, "invalid parameter: NRTR percentage must be in (0, 100)"},
      {"Nrtr", {100}, "invalid parameter: NRTR percentage must be in (0, 100)"},
      {"StepTrailingStop", {0}, multiplier},
      {"StepTrailingStop", {-1}, multiplier},
      {"RenkoTrailingStop", {0}, multiplier},
      {"RenkoTrailingStop", {-0.5}, multiplier},
      {"PercentageTrailingStop", {NAN}, "parameter #0 must be finite"},
      {"ZigZag", {0}, "invalid period: ZigZag threshold must be a finite fraction in (0, 1)"},
      {"ZigZag", {1}, "invalid period: ZigZag threshold must be a finite fraction in (0, 1)"},
      {"NewPriceLines", {1}, "invalid period: new price lines count must be >= 2"},
      {"NewPriceLines", {16777217}, max_period},
      {"ThreeLineBreak", {16777217}, max_period},
      {"TimeBasedStop", {16777217}, max_period},
      {"PivotReversal", {2, 16777217}, max_period},
      {"PivotReversal", {2, 0}, "parameter #1 must be a positive integer, got 0"},
      {"HiLoActivator", {16777217}, max_period},
      {"DonchianStop", {16777217}, max_period},
      {"ModifiedMaStop", {16777217}, max_period},
      // The bounds themselves are accepted.
      {"Psar", {0.2, 0.02, 0.2}, ""},
      {"KaseDevStop", {2, 2}, ""},
      {"NewPriceLines", {2}, ""},
      {"Nrtr", {99.9}, ""},
      {"SarExt", sar_with(1, 0), ""},
      {"PercentageTrailingStop", {0}, ""},
  });
  // A zero length never gets past decoding; through create, SuperTrend still
  // names its multiplier first.
  const auto st = SuperTrend::create(0, 0);
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error().display(), multiplier);
  // With a valid multiplier, create reports the zero length in its own words rather than with the
  // decoder's positive-integer message.
  EXPECT_EQ(SuperTrend::create(0, 3).error().display(), "period must be greater than zero");
}

}  // namespace
}  // namespace ostrel::testing
