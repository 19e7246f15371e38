/*
 * Tests the level-type indicators built through the registry: pivot schemes computed from one bar,
 * swing-based Fibonacci tools, MurreyMathLines over a window of bars and AndrewsPitchfork over
 * confirmed pivots. Each test builds a type with make, feeds candles through update and reads the
 * levels from outputs(), which reflect only the latest update, so a check of levels must follow
 * the bar it is about. Expected levels are recomputed in the test from their definitions and
 * compared exactly or within 1e-12. A contract test checks that invalid candles yield nothing and
 * change no state, and checks warm-up lengths and the registry's refusal messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "indicator_testing.hpp"
#include "numeric.hpp"

namespace ostrel::levels_testing {
namespace {

using ostrel::testing::build_error;
using ostrel::testing::candle;
using ostrel::testing::make;
using ostrel::testing::random_candles;
using ostrel::testing::update;

// The named components after the last update, in order.
std::vector<double> levels_of(const Indicator& ind) {
  // Copies the component values in output order; the first is expected to equal the value update
  // returned.
  std::vector<double> v;
  for (const NamedOutput& o : ind.outputs()) v.push_back(o.value);
  return v;
}

// Used to check the label of the last retracement level.
std::vector<std::string> names_of(const Indicator& ind) {
  std::vector<std::string> v;
  for (const NamedOutput& o : ind.outputs()) v.emplace_back(o.name);
  return v;
}

TEST(LevelsPivotSchemes, KnownBars) {
  struct Case {
    const char* type;
    Candle bar;
    std::vector<double> expected;
  };
  // Pivot of candle(10, 12, 8, 11) is (12 + 8 + 11) / 3 = 31/3 ≈ 10.333, so the second level is 2
  // * 10.333 - 10 ≈ 10.667 and the third is (12 + 8) / 2 = 10.
  const double cpr = 31.0 / 3.0;
  const std::vector<Case> cases = {
      {"ClassicPivots", candle(10, 12, 8, 10), {10, 12, 14, 16, 8, 6, 4}},
      {"CentralPivotRange", candle(10, 12, 8, 11), {cpr, 2.0 * cpr - 10.0, 10.0}},
      // Close equal to open: X = (H + L) + 2 Cl = 40.
      {"DemarkPivots", candle(10, 12, 8, 10), {10, 20 - 8, 20 - 12}},
      // Close below open: X = Cl + (H + 2L) = 37; above: (2H + L) + Cl = 43.
      {"DemarkPivots", candle(11, 12, 8, 9), {37 * 0.25, 37 * 0.5 - 8, 37 * 0.5 - 12}},
      {"DemarkPivots", candle(9, 12, 8, 11), {43 * 0.25, 43 * 0.5 - 8, 43 * 0.5 - 12}},
      {"WoodiePivots", candle(10, 12, 8, 11), {10.5, 13, 14.5, 9, 6.5}},
      {"FibonacciPivots",
       candle(10, 12, 8, 10),
       {10, 10 + 0.382 * 4, 10 + 0.618 * 4, 14, 10 - 0.382 * 4, 10 - 0.618 * 4, 6}},
      {"Camarilla",
       candle(10, 12, 8, 10),
       {10, 10 + 4.4 / 12, 10 + 4.4 / 6, 11.1, 12.2, 10 - 4.4 / 12, 10 - 4.4 / 6, 8.9, 7.8}},
  };
  // Every pivot type is built with no parameters and gives its levels on its first bar; the
  // returned value must equal the first level exactly, the others within 1e-12, since products
  // such as 0.382 * 4 round.
  for (const Case& c : cases) {
    auto ind = make(c.type, {});
    ASSERT_TRUE(ind);
    ASSERT_EQ(update(*ind, c.bar), c.expected[0]) << c.type;
    const std::vector<double> got = levels_of(*ind);
    ASSERT_EQ(got.size(), c.expected.size()) << c.type;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i], c.expected[i], 1e-12) << c.type << " #" << i;
    }
  }
}

TEST(LevelsPivotSchemes, HugePricesKeepTheMidpointFinite) {
  auto ind = make("CentralPivotRange", {});
  ASSERT_TRUE(ind);
  const double big = 1.5e308;
  update(*ind, candle(big, big, big, big));
  const std::vector<double> got = levels_of(*ind);
  // The pivot's own sum overflows; the midpoint of the range does not.
  EXPECT_TRUE(std::isfinite(midpoint(big, big)));
  // The third component is the midpoint of high and low, which must come back as the price itself
  // rather than infinity.
  EXPECT_EQ(got[2], big);
}

// Swings of the fixture (high, low per bar): 100 high @0, 94 low @1,
// 110 high @3; then quiet bars that neither extend nor turn the fall from 103.
std::vector<Candle> swing_fixture(size_t quiet) {
  std::vector<Candle> bars = {candle(99.5, 100, 99, 99.5), candle(94.5, 95, 94, 94.5),
                              candle(99.5, 100, 99, 99.5), candle(109, 110, 108, 109),
                              candle(103.5, 104, 103, 103.5)};
  // Quiet bars keep high 104 and lift the low to 103.5, so they add no swing; the count sets how
  // many bars follow the swing at bar 3.
  for (size_t i = 0; i < quiet; ++i) bars.push_back(candle(103.5, 104, 103.5, 103.5));
  return bars;
}

// Levels of each swing tool after every bar of the fixture, written from the
// definitions; absent until enough swings exist.
TEST(LevelsFibTools, FixtureAgainstDefinitions) {
  // A swing's price and the bar index it sits on; the index is a double so bar distances enter the
  // formulas directly.
  struct Swing {
    double p;
    double i;
  };
  const Swing s0{100, 0}, s1{94, 1}, s2{110, 3};
  using Levels = std::vector<double>;
  // Levels run from the latest swing b toward the older a at rising ratios, so ratio 0 is b and
  // ratio 1 is a; with a = 94 and b = 110 the 0.5 level is 110 - 16 * 0.5 = 102.
  auto retr = [](double a, double b) {
    const double d = a - b;
    return Levels{b + d * 0.0,   b + d * 0.236, b + d * 0.382, b + d * 0.5,
                  b + d * 0.618, b + d * 0.786, b + d * 1.0};
  };
  // expected(type, last two / three swings, t)
  auto expected = [&](const std::string& type, const std::vector<Swing>& sw, double t) -> Levels {
    // The caller only asks for levels once at least two swings exist, and at least three for the
    // tools that read sw[n - 3].
    const size_t n = sw.size();
    const Swing a = sw[n - 2], b = sw[n - 1];
    if (type == "FibRetracement") return retr(a.p, b.p);
    if (type == "AutoFib") {
      // Picks the adjacent pair with the largest move, the later pair winning ties through >=;
      // with swings 100, 94, 110 the moves are 6 and 16, so the pair 94 -> 110 is used.
      size_t best = 0;
      for (size_t i = 1; i + 1 < n; ++i) {
        if (std::fabs(sw[i].p - sw[i + 1].p) >= std::fabs(sw[best].p - sw[best + 1].p)) best = i;
      }
      return retr(sw[best].p, sw[best + 1].p);
    }
    if (type == "GoldenPocket") {
      const double g1 = b.p + (a.p - b.p) * 0.618, g2 = b.p + (a.p - b.p) * 0.65;
      return {std::min(g1, g2), (g1 + g2) * 0.5, std::max(g1, g2)};
    }
    if (type == "FibExtension") {
      const double d = b.p - a.p;
      return {a.p + d * 1.272, a.p + d * 1.414, a.p + d * 1.618, a.p + d * 2.0, a.p + d * 2.618};
    }
    if (type == "FibFan") {
      // k is the bars elapsed since a in units of the a -> b span; at bar 4 with a @1 and b @3, k
      // = 1.5, extending each fan line past b.
      const double k = (t - a.i) / (b.i - a.i), d = b.p - a.p;
      return {a.p + 0.618 * d * k, a.p + 0.5 * d * k, a.p + 0.382 * d * k};
    }
    if (type == "FibArcs") {
      // k counts bars past b in units of the a -> b span; s = sqrt(1 - k^2), clamped at 0, shrinks
      // every arc toward b's price and reaches it once k >= 1.
      const double k = (t - b.i) / (b.i - a.i);
      const double s = std::sqrt(std::max(1.0 - k * k, 0.0));
      return {b.p + (a.p - b.p) * 0.382 * s, b.p + (a.p - b.p) * 0.5 * s,
              b.p + (a.p - b.p) * 0.618 * s};
    }
    const Swing x = sw[n - 3];  // three-swing tools: x, a, b = A, B, N
    if (type == "FibProjection") {
      const double d = a.p - x.p;
      return {b.p + d * 0.618, b.p + d * 1.0, b.p + d * 1.618, b.p + d * 2.618};
    }
    if (type == "FibChannel") {
      // m is the slope of the line from x to b; w is how far a lies from that line at a's bar, and
      // the levels are parallels at multiples of w.
      const double m = (b.p - x.p) / (b.i - x.i);
      const double base = x.p + m * (t - x.i);
      const double w = a.p - (x.p + m * (a.i - x.i));
      return {base, base + 0.618 * w, base + w, base + 1.618 * w};
    }
    return {};
  };
  const std::vector<std::string> types = {"FibRetracement", "AutoFib", "GoldenPocket",
                                          "FibExtension",   "FibFan",  "FibArcs",
                                          "FibProjection",  "FibChannel"};
  const std::vector<Candle> bars = swing_fixture(4);
  for (const std::string& type : types) {
    auto ind = make(type, {});
    ASSERT_TRUE(ind);
    const bool three = type == "FibProjection" || type == "FibChannel";
    for (size_t t = 0; t < bars.size(); ++t) {
      const auto got = update(*ind, bars[t]);
      std::vector<Swing> sw;
      // The swings at 0 and 1 are first visible on bar 2, the high at 3 on bar 4, when its low of
      // 103 turns the fall.
      if (t >= 2) sw = {s0, s1};
      if (t >= 4) sw.push_back(s2);
      if (sw.size() < (three ? 3u : 2u)) {
        EXPECT_FALSE(got) << type << " bar " << t;
        continue;
      }
      const Levels want = expected(type, sw, static_cast<double>(t));
      ASSERT_TRUE(got) << type << " bar " << t;
      // The value update returns must be the first level bit for bit.
      EXPECT_EQ(*got, want[0]) << type << " bar " << t;
      EXPECT_EQ(levels_of(*ind), want) << type << " bar " << t;
    }
  }
}

TEST(LevelsFibTools, RetracementEndsAndArcsClosing) {
  auto retr = make("FibRetracement", {});
  auto arcs = make("FibArcs", {});
  ASSERT_TRUE(retr && arcs);
  const std::vector<Candle> bars = swing_fixture(2);
  for (const Candle& c : bars) {
    update(*retr, c);
    update(*arcs, c);
  }
  // Swings 94 then 110: level_0 is the latest, level_1000 the older.
  const std::vector<double> r = levels_of(*retr);
  // After the swings 94 then 110, the front is the latest swing and r[3], the 0.5 level, is 110 -
  // 16 * 0.5 = 102.
  EXPECT_EQ(r.front(), 110.0);
  EXPECT_EQ(r[3], 102.0);
  EXPECT_EQ(r.back(), 94.0);
  // Bar 5 is as far past B (@3) as B was past A (@1): every arc is B.
  EXPECT_EQ(levels_of(*arcs), (std::vector<double>{110, 110, 110}));
  // The last level, ratio 1.0, is labelled level_1000.
  EXPECT_EQ(names_of(*retr).back(), "level_1000");
}

TEST(LevelsFibTools, TimeZones) {
  auto ind = make("FibTimeZones", {});
  ASSERT_TRUE(ind);
  const std::vector<Candle> bars = swing_fixture(5);
  // The first swing (@0) is confirmed on bar 1, the next (@1) on bar 2;
  // from bar 4 the latest swing is at bar 3.
  const std::vector<std::vector<double>> want = {
      {}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 2}, {0, 1}, {1, 3}, {0, 2}};
  // An empty row means the bar must give no value; the bars with values are checked on their
  // components only.
  for (size_t t = 0; t < bars.size(); ++t) {
    const auto got = update(*ind, bars[t]);
    if (want[t].empty()) {
      EXPECT_FALSE(got) << t;
      continue;
    }
    EXPECT_EQ(levels_of(*ind), want[t]) << t;
  }
}

TEST(LevelsFibTools, ConfluenceAndAutoFibPickTheirWinners) {
  // Swings: 100 H, 94 L, 110 H, 90 L (each move > 5 %).
  std::vector<Candle> bars = swing_fixture(0);
  bars.push_back(candle(91, 92, 90, 91));      // extends the fall to 90
  bars.push_back(candle(95, 95, 94, 95));      // 95 >= 94.5: low 90 @5 confirmed
  auto conf = make("FibConfluence", {});
  auto autofib = make("AutoFib", {});
  ASSERT_TRUE(conf && autofib);
  for (const Candle& c : bars) {
    update(*conf, c);
    update(*autofib, c);
  }
  const double sw[] = {100, 94, 110, 90};
  std::vector<double> lv;
  // Nine candidates: the 0.382, 0.5 and 0.618 levels of each of the three consecutive swing pairs.
  for (int i = 0; i < 3; ++i) {
    for (double r : {0.382, 0.5, 0.618}) lv.push_back(sw[i + 1] + (sw[i] - sw[i + 1]) * r);
  }
  // Each candidate counts the candidates, itself included, within 3% of the larger magnitude; >=
  // lets a later candidate win ties, and the expected output is the winner cluster's mean and
  // size.
  size_t best = 0, most = 0;
  for (size_t i = 0; i < lv.size(); ++i) {
    size_t m = 0;
    for (double y : lv) m += std::fabs(y - lv[i]) <= 0.03 * std::max(std::fabs(y), std::fabs(lv[i]));
    if (m >= most) most = m, best = i;
  }
  double sum = 0;
  for (double y : lv) {
    if (std::fabs(y - lv[best]) <= 0.03 * std::max(std::fabs(y), std::fabs(lv[best]))) sum += y;
  }
  EXPECT_EQ(levels_of(*conf), (std::vector<double>{sum / most, static_cast<double>(most)}));
  // The widest pair is 110 -> 90.
  const double d = 110.0 - 90.0;
  // Index 3 is the 0.5 level; the move of 20 beats those of 6 and 16, so AutoFib uses 110 -> 90.
  EXPECT_EQ(levels_of(*autofib)[3], 90.0 + d * 0.5);
}

TEST(LevelsMurrey, WindowEighths) {
  auto ind = make("MurreyMathLines", {3});
  ASSERT_TRUE(ind);
  const std::vector<Candle> bars = random_candles(40, 11);
  // With period 3 the first value comes on the third bar, t = 2, from the highest high and lowest
  // low of the last three bars.
  for (size_t t = 0; t < bars.size(); ++t) {
    const auto got = update(*ind, bars[t]);
    if (t < 2) {
      EXPECT_FALSE(got);
      continue;
    }
    double hn = bars[t].high, ln = bars[t].low;
    for (size_t j = t - 2; j < t; ++j) hn = std::max(hn, bars[j].high), ln = std::min(ln, bars[j].low);
    const double step = (hn - ln) * 0.125;
    std::vector<double> want;
    for (int k = 8; k >= 0; --k) want.push_back(ln + k * step);
    ASSERT_EQ(levels_of(*ind), want) << t;
  }
  // A flat window puts every line on the price.
  auto flat = make("MurreyMathLines", {2});
  // Two flat bars give a zero range, so the step is zero.
  update(*flat, candle(5, 5, 5, 5));
  update(*flat, candle(5, 5, 5, 5));
  EXPECT_EQ(levels_of(*flat), std::vector<double>(9, 5.0));
}

TEST(LevelsPitchfork, NeedsThreeAlternatingPivotsAndMergesLikeOnes) {
  auto ind = make("AndrewsPitchfork", {1});
  ASSERT_TRUE(ind);
  // With n = 1: high 10 @1, then high 12 @3 (merged: the higher stays),
  // low 2 @5, high 11 @7 (seen at bar 8).
  const std::vector<std::pair<double, double>> hl = {
      {9, 8},    {10, 7.5}, {9.5, 7}, {12, 6.5}, {9, 6},
      {8.5, 2},  {9, 6.5},  {11, 7},  {10, 7.5}, {10.5, 8}};
  std::vector<std::optional<double>> got;
  // Open and close are set to the low, so only high and low shape the pivots.
  for (auto [h, l] : hl) got.push_back(update(*ind, candle(l, h, l, l)));
  // The high at bar 7 needs one bar after it with n = 1, so no value is given before bar 8.
  for (size_t t = 0; t < 8; ++t) EXPECT_FALSE(got[t]) << t;
  ASSERT_TRUE(got[8]);
  // Pivots (3, 12), (5, 2), (7, 11).
  const double mi = 6.0, mp = 6.5;
  // The median line runs from the pivot (3, 12) through the midpoint (6, 6.5) of the last two
  // pivots, so m = (6.5 - 12) / 3 ≈ -1.833 per bar.
  const double m = (mp - 12.0) / (mi - 3.0);
  for (size_t t = 8; t < hl.size(); ++t) {
    ASSERT_TRUE(got[t]);
    EXPECT_EQ(*got[t], 12.0 + (static_cast<double>(t) - 3.0) * m);
  }
  const double median = 12.0 + (9.0 - 3.0) * m;
  // Offsets of the other two pivots from the median line at their bars (5 and 7); the larger gives
  // the upper line and the smaller the lower one, each parallel to the median.
  const double d1 = 2.0 - (12.0 + 2.0 * m), d2 = 11.0 - (12.0 + 4.0 * m);
  EXPECT_EQ(levels_of(*ind),
            (std::vector<double>{median, median + std::max(d1, d2), median + std::min(d1, d2)}));
}

TEST(LevelsContract, InvalidCandleLeavesStateAndWarmups) {
  const std::vector<std::string> types = {
      "ClassicPivots", "FibonacciPivots", "WoodiePivots",  "Camarilla",     "DemarkPivots",
      "CentralPivotRange", "FibRetracement", "AutoFib",     "GoldenPocket",  "FibExtension",
      "FibFan",        "FibArcs",         "FibTimeZones",  "FibProjection", "FibChannel",
      "FibConfluence", "MurreyMathLines", "AndrewsPitchfork"};
  const std::vector<Candle> bars = random_candles(300, 5);
  for (const std::string& type : types) {
    // Only the two windowed types take a period.
    const std::vector<double> params =
        type == "MurreyMathLines" || type == "AndrewsPitchfork" ? std::vector<double>{2}
                                                                 : std::vector<double>{};
    auto clean = make(type, params);
    auto dirty = make(type, params);
    ASSERT_TRUE(clean && dirty);
    // Before every bar with t % 7 == 3 the dirty instance receives two invalid candles, which must
    // give no value and leave every later value and the final levels equal to the clean run.
    for (size_t t = 0; t < bars.size(); ++t) {
      if (t % 7 == 3) {
        EXPECT_FALSE(update(*dirty, candle(1, 0.5, 1, 1))) << type;  // high below low
        EXPECT_FALSE(update(*dirty, candle(1, NAN, 1, 1))) << type;
      }
      const auto a = update(*clean, bars[t]);
      const auto b = update(*dirty, bars[t]);
      ASSERT_EQ(a, b) << type << " bar " << t;
    }
    EXPECT_EQ(levels_of(*clean), levels_of(*dirty)) << type;
  }
  EXPECT_EQ(make("AndrewsPitchfork", {4})->warmup_period(), 9u);
  EXPECT_EQ(make("MurreyMathLines", {4})->warmup_period(), 4u);
  EXPECT_EQ(make("FibChannel", {})->warmup_period(), 3u);
  EXPECT_EQ(make("FibTimeZones", {})->warmup_period(), 2u);
}

TEST(LevelsContract, ValidationMessages) {
  const std::string max =
      "period exceeds the maximum supported window length (see MAX_PERIOD)";
  struct Case {
    const char* type;
    std::vector<double> params;
    std::string suffix;
  };
  // 16777217 lies just above the largest period and 1e19 far above it; both must be refused with
  // the maximum-length message.
  const std::vector<Case> cases = {
      {"MurreyMathLines", {0}, "period must be"},
      {"AndrewsPitchfork", {0}, "period must be"},
      {"MurreyMathLines", {16777217}, max},
      {"AndrewsPitchfork", {16777217}, max},
      {"AndrewsPitchfork", {1e19}, max},
  };
  for (const Case& c : cases) {
    const std::string got = build_error(c.type, c.params);
    EXPECT_NE(got.find("invalid parameters for indicator " + std::string(c.type)),
              std::string::npos)
        << got;
    // For the period-maximum cases the message must also contain that text.
    if (c.suffix == max) EXPECT_NE(got.find(max), std::string::npos) << got;
  }
  EXPECT_EQ(build_error("FibFan", {3}), "built");  // extra parameters are ignored
}

}  // namespace
}  // namespace ostrel::levels_testing
