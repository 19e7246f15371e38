// What every candlestick pattern shares: its warm-up, the scores it may give,
// skipped candles, and the window patterns and lines against plain
// recomputations; then the family's validation messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing {
namespace {

// The scores a type may give besides 0.
enum class Forms { Bullish, Bearish, Both };

// Describes one parameterless pattern type. For LongLine and ShortLine, candles is 6 because they
// need five previous candles before they can score, while the warm-up test expects them to report
// 5.
struct PatternType {
  const char* name;
  size_t candles;  // the candle on which the first score comes
  Forms forms;
};

// Holds the 63 pattern types that take no parameter. DumplingTop and FryPanBottom need a period,
// so they are added separately where a test covers them.
const std::vector<PatternType> kPatternTypes = {
    {"Doji", 1, Forms::Bullish},
    {"DragonflyDoji", 1, Forms::Bullish},
    {"GravestoneDoji", 1, Forms::Bearish},
    {"LongLeggedDoji", 1, Forms::Bullish},
    {"RickshawMan", 1, Forms::Bullish},
    {"Hammer", 1, Forms::Bullish},
    {"HangingMan", 1, Forms::Bearish},
    {"InvertedHammer", 1, Forms::Bullish},
    {"ShootingStar", 1, Forms::Bearish},
    {"Takuri", 1, Forms::Bullish},
    {"HighWave", 1, Forms::Bullish},
    {"SpinningTop", 1, Forms::Both},
    {"Marubozu", 1, Forms::Both},
    {"ClosingMarubozu", 1, Forms::Both},
    {"OpeningMarubozu", 1, Forms::Both},
    {"BeltHold", 1, Forms::Both},
    {"Engulfing", 2, Forms::Both},
    {"Harami", 2, Forms::Both},
    {"HaramiCross", 2, Forms::Both},
    {"DojiStar", 2, Forms::Both},
    {"HomingPigeon", 2, Forms::Bullish},
    {"MatchingLow", 2, Forms::Bullish},
    {"InNeck", 2, Forms::Bearish},
    {"OnNeck", 2, Forms::Bearish},
    {"Thrusting", 2, Forms::Bearish},
    {"PiercingDarkCloud", 2, Forms::Both},
    {"Kicking", 2, Forms::Both},
    {"KickingByLength", 2, Forms::Both},
    {"SeparatingLines", 2, Forms::Both},
    {"Counterattack", 2, Forms::Both},
    {"Tweezer", 2, Forms::Both},
    {"MorningEveningStar", 3, Forms::Both},
    {"MorningDojiStar", 3, Forms::Bullish},
    {"EveningDojiStar", 3, Forms::Bearish},
    {"AbandonedBaby", 3, Forms::Both},
    {"Tristar", 3, Forms::Both},
    {"ThreeInside", 3, Forms::Both},
    {"ThreeOutside", 3, Forms::Both},
    {"ThreeSoldiersOrCrows", 3, Forms::Both},
    {"IdenticalThreeCrows", 3, Forms::Bearish},
    {"ThreeStarsInSouth", 3, Forms::Bullish},
    {"TwoCrows", 3, Forms::Bearish},
    {"UpsideGapTwoCrows", 3, Forms::Bearish},
    {"UniqueThreeRiver", 3, Forms::Bullish},
    {"UpsideGapThreeMethods", 3, Forms::Bullish},
    {"DownsideGapThreeMethods", 3, Forms::Bearish},
    {"TasukiGap", 3, Forms::Both},
    {"GapSideBySideWhite", 3, Forms::Both},
    {"StickSandwich", 3, Forms::Bullish},
    {"StalledPattern", 3, Forms::Bearish},
    {"AdvanceBlock", 3, Forms::Bearish},
    {"Hikkake", 3, Forms::Both},
    {"TowerTopBottom", 3, Forms::Both},
    {"HikkakeModified", 4, Forms::Both},
    {"ConcealingBabySwallow", 4, Forms::Bullish},
    {"ThreeLineStrike", 4, Forms::Both},
    {"Breakaway", 5, Forms::Both},
    {"RisingThreeMethods", 5, Forms::Bullish},
    {"FallingThreeMethods", 5, Forms::Bearish},
    {"MatHold", 5, Forms::Bullish},
    {"LadderBottom", 5, Forms::Bullish},
    {"LongLine", 6, Forms::Both},
    {"ShortLine", 6, Forms::Both},
};

// Candles on a half-unit grid with gaps, dojis and flat bars, so that equal
// prices (the boundaries of the rules) are common and most patterns occur.
std::vector<Candle> grid_market(size_t n, uint64_t seed) {
  // A fixed seed makes the market, and so every expected score, the same on each run.
  std::mt19937_64 gen(seed);
  std::uniform_int_distribution<int> gap(-2, 2), move(-4, 4), wick(0, 3), kind(0, 19);
  std::vector<Candle> candles;
  double close = 100.0;
  for (size_t i = 0; i < n; ++i) {
    // The open starts from the previous close and moves at most one unit either way. For example,
    // a close of 100 with a gap draw of -2 gives an open of 99.
    const double open = close + 0.5 * gap(gen);
    // k is 0 or 1 on about one draw in ten, and then close equals open, which gives a doji.
    const int k = kind(gen);
    close = k < 2 ? open : open + 0.5 * move(gen);
    // High and low take separate wick draws, so a candle's two shadows differ independently.
    double high = std::max(open, close) + 0.5 * wick(gen);
    double low = std::min(open, close) - 0.5 * wick(gen);
    // Here open already equals close, so all four prices become equal.
    if (k == 0) high = low = close;  // flat bar
    candles.push_back(candle(open, high, low, close, 1.0, static_cast<int64_t>(i)));
  }
  return candles;
}

TEST(CandlestickFamily, WarmUpAndScoresOfEveryPattern) {
  // The count catches a pattern added to or dropped from the registry without this table being
  // updated.
  EXPECT_EQ(kPatternTypes.size(), 63u);  // with DumplingTop and FryPanBottom: 65
  const std::vector<Candle> market = grid_market(4000, 11);
  for (const PatternType& t : kPatternTypes) {
    SCOPED_TRACE(t.name);
    auto indicator = make(t.name, {});
    ASSERT_TRUE(indicator);
    // Warm-up is capped at 5. LongLine (candles 6) reports 5, and each other pattern reports its
    // candle count.
    EXPECT_EQ(indicator->warmup_period(), std::min<uint64_t>(t.candles, 5));
    const Series scores = run_candles(*indicator, market);
    std::set<double> seen;
    for (size_t i = 0; i < scores.size(); ++i) {
      // Every grid candle is valid, so bar i must have a score exactly when i >= candles - 1. For
      // example, a 3-candle pattern first scores at index 2.
      ASSERT_EQ(scores[i].has_value(), i + 1 >= t.candles) << "bar " << i;
      if (scores[i]) seen.insert(*scores[i]);
    }
    EXPECT_TRUE(indicator->outputs().empty());
    // A Bullish pattern may give {0, 1}, a Bearish one {0, -1}, and a Both pattern all three.
    // std::includes works here because std::set keeps its values sorted.
    std::set<double> allowed = {0.0};
    if (t.forms != Forms::Bearish) allowed.insert(1.0);
    if (t.forms != Forms::Bullish) allowed.insert(-1.0);
    EXPECT_TRUE(std::includes(allowed.begin(), allowed.end(), seen.begin(), seen.end()));
  }
}

TEST(CandlestickFamily, InvalidCandlesAreSkippedWithoutTrace) {
  const std::vector<Candle> clean = grid_market(600, 5);
  const std::vector<Candle> invalid = {
      candle(100, 99, 101, 100),           // high below low
      candle(100, 101, 99, NAN),           // close not a number
      candle(100, 101, 99, 102),           // close above the high
      candle(98, 101, 99, 100),            // open below the low
      candle(100, INFINITY, 99, 100)       // high not finite
  };
  const HoledCandles holed = with_holes(
      clean,
      [&](size_t i) -> std::optional<Candle> {
        // Replaces the bars at indices 2, 9, 16 and so on. Index i takes invalid[i % 5], so index
        // 2 gets the close above the high and index 9 gets the infinite high, which cycles through
        // all five faults.
        if (i % 7 != 2) return std::nullopt;
        return invalid[i % invalid.size()];
      },
      true);
  std::vector<std::pair<std::string, std::vector<double>>> types;
  for (const PatternType& t : kPatternTypes) types.emplace_back(t.name, std::vector<double>{});
  // 8 is a period the window patterns accept, since the validation cases reject any value below 5.
  types.emplace_back("DumplingTop", std::vector<double>{8});
  types.emplace_back("FryPanBottom", std::vector<double>{8});
  for (const auto& [type, params] : types) {
    SCOPED_TRACE(type);
    expect_holes_leave_no_trace(type, params, clean, holed, false);
  }
}

// The window patterns by a full scan of the last n closes.
Series reference_rounded(const std::vector<double>& closes, size_t n, bool top) {
  Series out;
  for (size_t i = 0; i < closes.size(); ++i) {
    if (i + 1 < n) {
      out.push_back(std::nullopt);
      continue;
    }
    const size_t first = i + 1 - n;
    // p tracks the extreme, and the strict comparison keeps the earliest index of a repeated
    // maximum or minimum.
    size_t p = 0;
    for (size_t k = 1; k < n; ++k) {
      const double v = closes[first + k];
      if (top ? v > closes[first + p] : v < closes[first + p]) p = k;
    }
    const double m = closes[first + p];
    const double current = closes[i];
    const double oldest = closes[first];
    // A top needs the current close below both the oldest close and the peak, and a bottom needs
    // it above both the oldest close and the trough.
    const bool beyond = top ? current < oldest && current < m : current > oldest && current > m;
    // This is the middle-half rule. For n = 8, n / 4 = 2, so p must satisfy 2 <= p < 6. For n = 5,
    // p must lie in [1, 4).
    const bool found = beyond && n / 4 <= p && p < n - n / 4;
    out.push_back(found ? (top ? -1.0 : 1.0) : 0.0);
  }
  return out;
}

TEST(CandlestickFamily, WindowPatternsMatchAFullScan) {
  // Closes on a coarse grid so that the extreme often occurs more than once:
  // its first occurrence decides.
  std::mt19937_64 gen(3);
  std::uniform_int_distribution<int> step(-1, 1);
  std::vector<double> closes;
  double x = 20.0;
  // Unit steps clamped at 1 produce many repeated extremes, which exercises the first-occurrence
  // rule.
  for (int i = 0; i < 3000; ++i) closes.push_back(x = std::max(1.0, x + step(gen)));
  std::vector<Candle> candles;
  for (double c : closes) candles.push_back(close_only(c));
  for (size_t n : {5, 8, 13, 40}) {
    SCOPED_TRACE(n);
    const double nd = static_cast<double>(n);
    const Series top = run_candles(*make("DumplingTop", {nd}), candles);
    const Series bottom = run_candles(*make("FryPanBottom", {nd}), candles);
    EXPECT_EQ(top, reference_rounded(closes, n, true));
    EXPECT_EQ(bottom, reference_rounded(closes, n, false));
    // These checks make sure each pattern fires at least once, so the equality above cannot hold
    // only because both sides are all zeros.
    EXPECT_TRUE(std::ranges::count(top, std::optional<double>(-1.0)) > 0);
    EXPECT_TRUE(std::ranges::count(bottom, std::optional<double>(1.0)) > 0);
    EXPECT_EQ(make("DumplingTop", {nd})->warmup_period(), n);
  }
}

// The current close of 4 lies below both the oldest close (5, or 9 when p = 0) and the peak, so
// only the peak's position decides the score.
TEST(CandlestickFamily, DumplingTopAcceptsAPeakOnlyInTheMiddleHalf) {
  // Period 8: a single peak of 9 at index p among closes of 5, the current
  // close 4.
  for (size_t p = 0; p < 7; ++p) {
    std::vector<Candle> candles;
    for (size_t k = 0; k < 7; ++k) candles.push_back(close_only(k == p ? 9.0 : 5.0));
    candles.push_back(close_only(4.0));
    const Series s = run_candles(*make("DumplingTop", {8}), candles);
    // With period 8, the accepted peak positions are 2 through 5, the same middle-half bounds that
    // reference_rounded uses.
    EXPECT_EQ(s.back(), (p >= 2 && p <= 5) ? -1.0 : 0.0) << "peak at " << p;
  }
}

TEST(CandlestickFamily, LinesScoreAgainstTheMeanRangeOfTheFivePreviousCandles) {
  const std::vector<Candle> market = random_candles(2000, 9);
  Series long_line, short_line;
  for (size_t i = 0; i < market.size(); ++i) {
    if (i < 5) {
      long_line.push_back(std::nullopt);
      short_line.push_back(std::nullopt);
      continue;
    }
    double sum = 0.0;
    // The average covers the five candles before i and excludes the current one.
    for (size_t k = i - 5; k < i; ++k) sum += market[k].high - market[k].low;
    const double avg = sum / 5.0;
    const Candle& c = market[i];
    const double r = c.high - c.low;
    // A body at least half of the range counts as long. A zero-range candle has a long body, but
    // its range cannot exceed the average, so it does not score as a long line.
    const bool long_body = std::fabs(c.close - c.open) >= 0.5 * r;
    // A down body and a flat body both score -1.
    const double sign = c.close > c.open ? 1.0 : -1.0;
    long_line.push_back(r > avg && long_body ? sign : 0.0);
    short_line.push_back(r < avg && long_body ? sign : 0.0);
  }
  EXPECT_EQ(run_candles(*make("LongLine", {}), market), long_line);
  EXPECT_EQ(run_candles(*make("ShortLine", {}), market), short_line);
}

TEST(CandlestickFamily, FlatCandle) {
  // A flat candle answers 0 from every single-candle pattern and still takes
  // its place in the histories of the others.
  const Candle flat = candle(5, 5, 5, 5);
  for (const PatternType& t : kPatternTypes) {
    SCOPED_TRACE(t.name);
    auto indicator = make(t.name, {});
    // A single-candle pattern sees the flat candle twice, once here and once in the loop below,
    // and its answer must stay 0.
    if (t.candles == 1) EXPECT_EQ(update(*indicator, flat), 0.0);
    Series s;
    for (size_t i = 0; i < t.candles; ++i) s.push_back(update(*indicator, flat));
    // The pattern must give a value on its candles-th flat candle, which shows that flat candles
    // fill its history instead of being skipped.
    EXPECT_TRUE(s.back().has_value());
  }
  // Hammer and HangingMan read one shape with opposite signs.
  const Candle hammer = candle(8, 10, 0, 9);
  EXPECT_EQ(update(*make("Hammer", {}), hammer), 1.0);
  EXPECT_EQ(update(*make("HangingMan", {}), hammer), -1.0);
}

TEST(CandlestickFamily, ValidationMessages) {
  const std::string max_period =
      "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  // The period limit lies exactly between 16777216, which is accepted, and 16777217, which is
  // rejected. Values that are not integers are rejected before the limit is checked.
  expect_build_answers({
      {"DumplingTop", {4}, "invalid period: dumpling top needs period >= 5"},
      {"FryPanBottom", {4}, "invalid period: frying pan bottom needs period >= 5"},
      {"DumplingTop", {0}, "parameter #0 must be a positive integer, got 0"},
      {"FryPanBottom", {5.5}, "parameter #0 must be a positive integer, got 5.5"},
      {"DumplingTop", {}, "missing parameter #0"},
      {"DumplingTop", {16777217}, max_period},
      {"FryPanBottom", {1e300}, max_period},
      {"DumplingTop", {16777216}, ""},
      {"FryPanBottom", {5, 99}, ""},
      {"Engulfing", {3, -1.5, NAN}, ""},  // surplus parameters are ignored
  });
  // The largest period takes memory only as closes arrive.
  auto widest = make("DumplingTop", {16777216});
  // One hundred candles do not reach the warm-up, so every answer is absent.
  EXPECT_EQ(run_candles(*widest, grid_market(100, 1)), Series(100));
}

}  // namespace
}  // namespace ostrel::testing
