// What every member of the volume family shares: validation messages, the
// warm-up and its first value, skipped candles, components, and zero tests
// that see an exact 0 once a window holds no volume.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "volume_testing.hpp"

namespace ostrel::testing {
namespace {

struct Usual {
  const char* type;
  std::vector<double> params;
  uint64_t warmup;
};

// Every member at typical parameters, with its warm-up in bars.
const std::vector<Usual>& family() {
  static const std::vector<Usual> members = {
      {"AdOscillator", {}, 14},
      {"Adl", {}, 1},
      {"AnchoredVwap", {}, 1},
      {"BetterVolume", {20}, 20},
      {"CandleVolume", {20}, 20},
      {"ChaikinMoneyFlow", {20}, 20},
      {"ChaikinOscillator", {3, 10}, 10},
      {"DemandIndex", {10}, 11},
      {"EaseOfMovement", {14}, 15},
      {"Equivolume", {20}, 20},
      {"ForceIndex", {13}, 14},
      {"IntradayIntensity", {}, 1},
      {"Kvo", {34, 55}, 56},
      {"MarketFacilitationIndex", {}, 1},
      {"Mfi", {14}, 15},
      {"Nvi", {}, 1},
      {"Obv", {}, 1},
      {"Pvi", {}, 1},
      {"RollingVwap", {20}, 20},
      {"SessionVwap", {-300}, 1},
      {"TradeVolumeIndex", {0.25}, 2},
      {"Tsv", {13}, 14},
      {"TwiggsMoneyFlow", {21}, 22},
      {"VolumeOscillator", {5, 10}, 10},
      {"VolumePriceTrend", {}, 1},
      {"VolumeRsi", {14}, 15},
      {"VolumeWeightedMacd", {12, 26, 9}, 34},
      {"Vwap", {}, 1},
      {"Vzo", {14}, 15},
      {"Wad", {}, 2},
  };
  return members;
}

TEST(VolumeFamily, FirstValueComesOnTheWarmUpBar) {
  // Every bar of this walk has a range and volume, so no fallback delays a
  // value.
  const std::vector<Candle> market = random_candles(120, 5);
  ASSERT_EQ(family().size(), 30u);
  for (const Usual& m : family()) {
    SCOPED_TRACE(m.type);
    expect_values_from_warmup(m.type, m.params, m.warmup, market);
  }
}

TEST(VolumeFamily, InvalidCandlesAreSkippedWithoutATrace) {
  const std::vector<Candle> clean = grid_candles(400, 21);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Candle> bad = {
      candle(10, 9, 11, 10, 5),    // high below low
      candle(8, 11, 9, 10, 5),     // open below low
      candle(10, 11, nan, 10, 5),  // low not a number
      candle(10, 11, 9, inf, 5),   // close not finite
      candle(10, 11, 9, 12, 5),    // close above high
  };
  const HoledCandles holed = with_holes(
      clean,
      [&](size_t i) -> std::optional<Candle> {
        if (i % 7 != 0) return std::nullopt;
        return bad[(i / 7) % bad.size()];
      },
      true);
  for (const Usual& m : family()) {
    SCOPED_TRACE(m.type);
    expect_holes_leave_no_trace(m.type, m.params, clean, holed, false);
  }
}

TEST(VolumeFamily, ComponentsAppearWithTheFirstValue) {
  struct Case {
    const char* type;
    std::vector<double> params;
    std::vector<std::string_view> names;
  };
  const Case cases[] = {
      {"CandleVolume", {3}, {"body", "width"}},
      {"Equivolume", {3}, {"height", "width"}},
      {"VolumeWeightedMacd", {2, 3, 2}, {"macd", "signal", "histogram"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto ind = make(c.type, c.params);
    for (const Candle& bar : random_candles(10, 3)) {
      const std::optional<double> v = update(*ind, bar);
      const auto outputs = ind->outputs();
      if (!v) {
        EXPECT_TRUE(outputs.empty());
        continue;
      }
      ASSERT_EQ(outputs.size(), c.names.size());
      for (size_t k = 0; k < outputs.size(); ++k) EXPECT_EQ(outputs[k].name, c.names[k]);
      EXPECT_EQ(*v, outputs[0].value);
    }
  }
  EXPECT_TRUE(make("Obv", {})->outputs().empty());
}

// The sum kept by adding the entering value and subtracting the leaving one.
double running_sum(const std::vector<double>& xs, size_t n) {
  double sum = 0.0;
  for (size_t i = 0; i < xs.size(); ++i) sum = xs[i] + (sum - (i >= n ? xs[i - n] : 0.0));
  return sum;
}

TEST(VolumeFamily, AWindowWithoutVolumeTakesTheZeroFallback) {
  // Falling bars with volume, then three flat bars without: kept by adding
  // and subtracting, the window sums would end on rounding residue instead of
  // 0 (checked first), and each type would answer noise.
  const std::vector<Candle> bars = {candle(10, 10.5, 9.5, 10, 0.5), candle(10, 10, 9, 9, 0.1),
                                    candle(9, 9.25, 8, 8, 0.2),     candle(8, 8, 7, 7.25, 0.3),
                                    candle(7, 7, 7, 7, 0),          candle(7, 7, 7, 7, 0),
                                    candle(7, 7, 7, 7, 0)};
  ASSERT_NE(running_sum({0.5, 0.1, 0.2, 0.3, 0, 0, 0}, 3), 0.0);

  const Series cmf = run_candles(*make("ChaikinMoneyFlow", {3}), bars);
  EXPECT_EQ(cmf.back(), 0.0);
  const Series vwap = run_candles(*make("RollingVwap", {3}), bars);
  EXPECT_TRUE(vwap[5]);
  EXPECT_FALSE(vwap.back());
  EXPECT_EQ(run_candles(*make("VolumeOscillator", {2, 3}), bars).back(), 0.0);
  // Every move had flow on the falling side; none is left, so neither side
  // has flow.
  const Series mfi = run_candles(*make("Mfi", {3}), bars);
  EXPECT_EQ(mfi[3], 0.0);
  EXPECT_EQ(mfi.back(), 50.0);
}

TEST(VolumeFamily, ValidationMessages) {
  const std::string max_message =
      "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  std::vector<BuildCase> cases = {
      {"ChaikinOscillator", {10, 3}, "invalid period: Chaikin Oscillator needs fast < slow"},
      {"ChaikinOscillator", {5, 5}, "invalid period: Chaikin Oscillator needs fast < slow"},
      {"ChaikinOscillator", {3, 16777217}, max_message},
      {"Kvo", {55, 34}, "invalid period: KVO needs fast < slow"},
      {"VolumeOscillator", {10, 5}, "invalid period: VolumeOscillator needs fast < slow"},
      // The lengths are checked before the order between them.
      {"VolumeOscillator", {16777218, 16777217}, max_message},
      {"VolumeWeightedMacd",
       {26, 12, 9},
       "invalid period: fast period must be strictly less than slow period"},
      {"VolumeWeightedMacd", {12, 26, 16777217}, max_message},
      {"VolumeWeightedMacd", {12, 26}, "missing parameter #2"},
      {"TradeVolumeIndex",
       {-0.01},
       "invalid parameter: trade volume index min_tick must be finite and non-negative"},
      {"TradeVolumeIndex", {NAN}, "parameter #0 must be finite"},
      {"SessionVwap", {2147483648.0}, "parameter #0 must be an i32, got 2147483648"},
      {"SessionVwap", {1.5}, "parameter #0 must be an i32, got 1.5"},
      {"Mfi", {0}, "parameter #0 must be a positive integer, got 0"},
      {"Kvo", {0, 3}, "parameter #0 must be a positive integer, got 0"},
      {"TradeVolumeIndex", {0}, ""},
      {"SessionVwap", {-60}, ""},
      {"SessionVwap", {-2147483648.0}, ""},
  };
  for (const char* type : {"BetterVolume", "CandleVolume", "ChaikinMoneyFlow", "DemandIndex",
                           "EaseOfMovement", "Equivolume", "ForceIndex", "Mfi", "RollingVwap",
                           "Tsv", "TwiggsMoneyFlow", "VolumeRsi", "Vzo"}) {
    cases.push_back({type, {16777217}, max_message});
  }
  expect_build_answers(cases);
}

}  // namespace
}  // namespace ostrel::testing
