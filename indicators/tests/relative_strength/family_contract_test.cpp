// What every relative-strength type shares: skipped bars leave no trace, the
// warm-ups, and the validation messages.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "relative_strength/relative_strength_testing.hpp"

namespace ostrel::testing {
namespace {

// Each row gives a type and its parameters. candle_class says whether the type checks the whole
// candle or only the close. first_value is left 0 when the first value lands on the warm-up bar.
struct Usual {
  const char* type;
  std::vector<double> params;
  bool candle_class;
  uint64_t warmup;
  uint64_t first_value = 0;  // the bar of the first value when not the warm-up
};

// The close-class types have warm-up n+1 where a first change is needed, as with Rsi 9 at 10.
// Stochastic's first %K comes on bar 9, two bars before its warm-up of 11.
const std::vector<Usual> kUsual = {
    {"AdaptiveCci", {9}, true, 9},
    {"AdaptiveRsi", {9}, false, 10},
    {"AnchoredRsi", {}, false, 2},
    {"Cci", {9}, true, 9},
    {"ConnorsRsi", {3, 2, 20}, false, 21},
    {"EhlersStochastic", {9}, false, 9},
    {"FisherRsi", {9}, false, 10},
    {"KasePermissionStochastic", {9, 3}, true, 13},
    {"LaguerreRsi", {0.5}, false, 1},
    {"Rmi", {9, 4}, false, 13},
    {"Rsi", {9}, false, 10},
    {"Rsx", {9}, false, 10},
    {"Smi", {9, 3, 4}, true, 14},
    {"StochRsi", {9, 5}, false, 14},
    {"Stochastic", {9, 3}, true, 11, 9},  // %K before %D
    {"StochasticCci", {9}, true, 17},
    {"WilliamsR", {9}, true, 9},
};

// Before some clean candles a bad one is inserted. hole marks each inserted bar, so that clean and
// holed stay aligned by the clean bars.
TEST(RelativeStrengthFamily, SkippedBarsLeaveNoTraceAndWarmUpsHold) {
  const std::vector<Candle> clean = random_candles(300, 4);
  std::vector<Candle> holed;
  std::vector<bool> hole;
  for (size_t i = 0; i < clean.size(); ++i) {
    if (i % 13 == 5) {
      Candle bad = clean[i];
      // Odd indices get NaN and even ones infinity, so both kinds of non-finite close are tried.
      bad.close = i % 2 ? NAN : INFINITY;
      holed.push_back(bad);
      hole.push_back(true);
    }
    if (i % 29 == 11) {
      // Valid close, invalid candle: only the candle class skips it.
      Candle inverted = clean[i];
      // Swapping keeps the close finite. Only a type that checks the whole candle can tell this
      // bar is bad.
      std::swap(inverted.high, inverted.low);
      holed.push_back(inverted);
      hole.push_back(true);
    }
    holed.push_back(clean[i]);
    hole.push_back(false);
  }
  for (const Usual& u : kUsual) {
    SCOPED_TRACE(u.type);
    auto ind = make(u.type, u.params);
    EXPECT_EQ(ind->warmup_period(), u.warmup);
    // No outputs are listed before the first update.
    EXPECT_EQ(ind->outputs().size(), 0u);
    Series kept;
    for (size_t i = 0; i < holed.size(); ++i) {
      const std::optional<double> v = update(*ind, holed[i]);
      // A candle-class type must skip every inserted bar. A close-class type must skip only
      // non-finite closes, and its values on the inverted candles are neither checked nor kept.
      const bool skipped = hole[i] && (u.candle_class || !std::isfinite(holed[i].close));
      if (skipped) EXPECT_FALSE(v) << "bar " << i;
      else if (!hole[i]) kept.push_back(v);
    }
    // The close-class types computed on the inverted candles, so their kept series would differ
    // from a clean run.
    if (!u.candle_class) continue;  // the close class took the inverted candles
    // A tolerance of 0 means a skipped bar must change no state at all.
    expect_series_near(kept, run_candles(*make(u.type, u.params), clean), 0.0);
  }
  // The close class skips only non-finite closes.
  for (const Usual& u : kUsual) {
    if (u.candle_class) continue;
    SCOPED_TRACE(u.type);
    std::vector<double> closes, holed_closes;
    for (size_t i = 0; i < clean.size(); ++i) {
      closes.push_back(clean[i].close);
      holed_closes.push_back(clean[i].close);
      // The NaN comes after the close of that index, so each non-finite entry sits between two
      // real closes.
      if (i % 13 == 5) holed_closes.push_back(NAN);
    }
    Series kept;
    for (const auto& v : run_closes(*make(u.type, u.params), holed_closes)) kept.push_back(v);
    Series without;
    for (size_t i = 0; i < holed_closes.size(); ++i) {
      // Only the values at finite closes are kept. They must equal a run with the NaNs left out.
      if (std::isfinite(holed_closes[i])) without.push_back(kept[i]);
      else EXPECT_FALSE(kept[i]);
    }
    expect_series_near(without, run_closes(*make(u.type, u.params), closes), 0.0);
  }
}

TEST(RelativeStrengthFamily, FirstValueComesOnTheWarmUpBar) {
  const std::vector<Candle> c = random_candles(120, 8);
  for (const Usual& u : kUsual) {
    SCOPED_TRACE(u.type);
    const Series s = run_candles(*make(u.type, u.params), c);
    // The first value must land on first_value when the row gives one, and on the warm-up bar
    // otherwise.
    EXPECT_EQ(first_value_bar(s), u.first_value ? u.first_value : u.warmup);
  }
}

TEST(RelativeStrengthFamily, ValidationMessages) {
  // 16777217 is one past 16777216, the largest window accepted below. Huge values such as 1e300
  // and 1e19 get the same message.
  const std::string max =
      "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  // Each entry is a type, its parameters and the expected answer. The checks cover range,
  // non-integer, missing and non-finite parameters.
  expect_build_answers({
      {"Rsi", {16777217}, max},
      {"Rsi", {0}, "parameter #0 must be a positive integer, got 0"},
      {"Stochastic", {14, 16777217}, max},
      {"Rmi", {5, 16777217}, max},
      {"StochRsi", {14}, "missing parameter #1"},
      {"ConnorsRsi", {3, 2, 1e300}, max},
      {"Smi", {10, 16777217, 3}, max},
      {"KasePermissionStochastic", {1e19, 3}, max},
      {"AdaptiveCci", {1}, "invalid period: adaptive CCI needs period >= 2"},
      {"AdaptiveCci", {16777217}, max},
      {"LaguerreRsi", {1.5}, "invalid period: LaguerreRSI gamma must be a finite value in [0, 1]"},
      {"LaguerreRsi", {-0.1}, "invalid period: LaguerreRSI gamma must be a finite value in [0, 1]"},
      {"LaguerreRsi", {NAN}, "parameter #0 must be finite"},
      {"EhlersStochastic", {2.5}, "parameter #0 must be a positive integer, got 2.5"},
      {"AnchoredRsi", {}, ""},
  });
  // The largest windows are accepted; derived counts do not wrap.
  EXPECT_EQ(make("Smi", {16777216, 16777216, 16777216})->warmup_period(), 3u * 16777216 - 2);
  // 3·16777216 − 2 is 50331646, which fits the unsigned warm-up count without wrapping.
  EXPECT_EQ(make("KasePermissionStochastic", {16777216, 16777216})->warmup_period(),
            3u * 16777216 - 2);
}

}  // namespace
}  // namespace ostrel::testing
