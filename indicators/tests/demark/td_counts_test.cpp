// The sequential counts (setup, countdown, combo) and the setup levels against
// plain recomputations over seeded markets, and their edge cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing {
namespace {

using Triple = std::optional<std::array<double, 3>>;

// a is the setup look-back, setup its length, b the countdown look-back and countdown its length.
struct CountParams {
  size_t a, setup, b, countdown;
};

// Setup, countdown and direction, recomputed over the whole history by index.
std::vector<Triple> sequential_by_index(const std::vector<Candle>& c, CountParams p, bool combo) {
  const size_t m = std::max(p.a, p.b);
  size_t buy = 0, sell = 0, buy_cd = 0, sell_cd = 0;
  int dir = 0;
  double q = NAN;
  std::vector<Triple> out;
  for (size_t i = 0; i < c.size(); ++i) {
    if (i < m) {
      out.push_back(std::nullopt);
      continue;
    }
    const double earlier = c[i - p.a].close;
    if (c[i].close < earlier) {
      buy = std::min(p.setup, buy + 1);
      sell = 0;
    } else if (c[i].close > earlier) {
      sell = std::min(p.setup, sell + 1);
      buy = 0;
    } else {
      buy = sell = 0;
    }
    // The direction changes only when a setup completes on the other side. A buy count held at its
    // length keeps now equal to dir, so the countdown is not reset on each further bar.
    const int now = buy == p.setup ? 1 : sell == p.setup ? -1 : dir;
    if (now != dir) {
      dir = now;
      buy_cd = sell_cd = 0;
      // A flip clears both countdowns and the qualifier, so the new side starts from zero.
      q = NAN;
    }
    const Candle& x = c[i - p.b];
    const Candle& prev = c[i - 1];
    const Candle& bar = c[i];
    if (dir == 1 && buy_cd < p.countdown) {
      const bool counts =
          combo ? bar.close < prev.close && bar.close <= x.low && bar.low <= prev.low
                : bar.close <= x.low && (buy_cd + 1 < p.countdown || std::isnan(q) || bar.low <= q);
      // The close is recorded as the qualifier when the count reaches T - 5: bar 8 of 13. Before
      // the last bar the qualifier is not checked, and combo never records one. With T ≤ 5 it is
      // never set, and the isnan test lets the last bar count.
      if (counts && ++buy_cd + 5 == p.countdown && !combo) q = bar.close;
    }
    if (dir == -1 && sell_cd < p.countdown) {
      const bool counts =
          combo ? bar.close > prev.close && bar.close >= x.high && bar.high >= prev.high
                : bar.close >= x.high &&
                      (sell_cd + 1 < p.countdown || std::isnan(q) || bar.high >= q);
      if (counts && ++sell_cd + 5 == p.countdown && !combo) q = bar.close;
    }
    // Buy counts are positive and sell counts negative. A zero count is the literal 0.0, so it is
    // +0, never -0.
    const double setup = buy > 0 ? double(buy) : sell > 0 ? -double(sell) : 0.0;
    const double countdown = dir == 1 ? double(buy_cd) : dir == -1 ? -double(sell_cd) : 0.0;
    out.push_back(std::array<double, 3>{setup, countdown, double(dir)});
  }
  return out;
}

Series component_of(const std::vector<Triple>& t, size_t k) {
  Series s;
  for (const auto& v : t) s.push_back(v ? std::optional<double>((*v)[k]) : std::nullopt);
  return s;
}

std::vector<double> params_of(CountParams p) {
  return {double(p.a), double(p.setup), double(p.b), double(p.countdown)};
}

// A random walk with a slow swing, so that setups complete on both sides and
// countdowns run to their end.
std::vector<Candle> swinging_candles(size_t n, uint64_t seed) {
  std::vector<Candle> out = random_candles(n, seed);
  for (size_t i = 0; i < out.size(); ++i) {
    const double shift = 20.0 * std::sin(double(i) / 15.0);
    out[i].open += shift;
    out[i].high += shift;
    out[i].low += shift;
    out[i].close += shift;
  }
  return out;
}

TEST(TdCounts, SequentialCountdownComboAndSetupFollowTheirDefinitions) {
  // Setup length 1 makes every strictly higher or lower close complete a setup, so the direction
  // flips often.
  const std::vector<CountParams> cases = {
      {4, 9, 2, 13}, {2, 3, 5, 4}, {1, 2, 1, 6}, {3, 1, 3, 5}, {6, 4, 1, 9}};
  const std::vector<Candle> candles = swinging_candles(3000, 11);
  for (const CountParams& p : cases) {
    SCOPED_TRACE(::testing::Message() << p.a << "," << p.setup << "," << p.b << "," << p.countdown);
    const auto expected = sequential_by_index(candles, p, false);
    const auto combo = sequential_by_index(candles, p, true);

    auto sequential = make("TdSequential", params_of(p));
    ASSERT_TRUE(sequential);
    Series setup, countdown, direction;
    for (const Candle& c : candles) {
      const auto v = update(*sequential, c);
      const auto outs = sequential->outputs();
      setup.push_back(v);
      countdown.push_back(v ? std::optional<double>(outs[1].value) : std::nullopt);
      direction.push_back(v ? std::optional<double>(outs[2].value) : std::nullopt);
    }
    expect_series_near(setup, component_of(expected, 0), 0.0);
    expect_series_near(countdown, component_of(expected, 1), 0.0);
    expect_series_near(direction, component_of(expected, 2), 0.0);

    auto td_countdown = make("TdCountdown", params_of(p));
    expect_series_near(run_candles(*td_countdown, candles), component_of(expected, 1), 0.0);
    auto td_combo = make("TdCombo", params_of(p));
    expect_series_near(run_candles(*td_combo, candles), component_of(combo, 1), 0.0);

    // TdSetup waits only for a closes: the same counts with b = 1.
    const auto setup_only = sequential_by_index(candles, {p.a, p.setup, 1, p.countdown}, false);
    auto td_setup = make("TdSetup", {double(p.a), double(p.setup)});
    expect_series_near(run_candles(*td_setup, candles), component_of(setup_only, 0), 0.0);

    // The market exercises completed countdowns on both sides.
    const Series cd = component_of(expected, 1);
    const Series cb = component_of(combo, 1);
    const double t = double(p.countdown);
    EXPECT_TRUE(std::count(cd.begin(), cd.end(), std::optional<double>(t)) > 0);
    EXPECT_TRUE(std::count(cd.begin(), cd.end(), std::optional<double>(-t)) > 0);
    EXPECT_TRUE(std::count(cb.begin(), cb.end(), std::optional<double>(t)) > 0);
  }
}

TEST(TdCounts, SetupHoldsAtItsLengthAndAnEqualCloseResets) {
  auto setup = make("TdSetup", {4, 9});
  std::vector<double> closes;
  // Closes fall by 1 from 100. With look-back 4, the count starts at index 4, reaches 9 at index
  // 12 and holds at 9.
  for (int i = 0; i < 14; ++i) closes.push_back(100.0 - i);
  closes.push_back(closes[closes.size() - 4]);  // equal to the close 4 bars earlier
  const Series out = run_closes(*setup, closes);
  const std::vector<double> expected = {NAN, NAN, NAN, NAN, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 0};
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(out[i].has_value(), !std::isnan(expected[i])) << i;
    if (out[i]) {
      EXPECT_EQ(*out[i], expected[i]) << i;
    }
  }
  EXPECT_FALSE(std::signbit(*out.back()));  // no count is +0, not -0
}

// Bars 1..8 of a buy countdown fall; then down bars alternate with up bars,
// so the countdown goes on without a sell setup (a = 1, S = 2, b = 1). The
// close of countdown bar 8 is the qualifier of bar 13.
std::vector<Candle> qualifier_fixture() {
  // Each bar spans 0.5 above and below its close, so a close 10 lower is below the previous low.
  std::vector<Candle> c;
  auto bar = [&](double close) { c.push_back(candle(close, close + 0.5, close - 0.5, close)); };
  for (int i = 0; i <= 9; ++i) bar(100.0 - i);  // countdown 1..8 on bars 2..9; bar 9 closes 91
  for (double down : {105.0, 108.0, 112.0, 114.0, 116.0}) {
    bar(down + 10.0);
    bar(down);  // closes below the up bar's low: countdown 9, 10, 11, 12, then 13 refused
  }
  bar(130.0);
  bar(90.0);  // low 89.5 reaches the qualifier 91: bar 13
  bar(80.0);
  return c;
}

TEST(TdCounts, LastCountdownBarMustReachTheQualifier) {
  const std::vector<Candle> candles = qualifier_fixture();
  // With a = b = 1, only the first bar has no value. The count stops at 12 until bar index 21,
  // whose low of 89.5 is at or below the qualifier 91.
  const std::vector<double> expected = {NAN, 0,  1,  2,  3,  4,  5,  6,  7,  8,  8, 9,
                                        9,   10, 10, 11, 11, 12, 12, 12, 12, 13, 13};
  auto countdown = make("TdCountdown", {1, 2, 1, 13});
  auto sequential = make("TdSequential", {1, 2, 1, 13});
  std::vector<double> from_countdown, from_sequential;
  for (const Candle& c : candles) {
    from_countdown.push_back(update(*countdown, c).value_or(NAN));
    from_sequential.push_back(update(*sequential, c) ? sequential->outputs()[1].value : NAN);
  }
  // TdCountdown and the countdown output of TdSequential must agree bar by bar.
  for (const auto* out : {&from_countdown, &from_sequential}) {
    ASSERT_EQ(out->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      if (std::isnan(expected[i])) {
        EXPECT_TRUE(std::isnan((*out)[i])) << i;
      } else {
        EXPECT_EQ((*out)[i], expected[i]) << i;
      }
    }
  }
}

TEST(TdCounts, CompletedSetupSetsDirectionOnItsBarAndAFlipRestartsTheCountdown) {
  // a = 1, S = 3, b = 1: three falling closes complete a buy setup on bar 3,
  // which already counts (close below the previous low); three rising closes
  // then complete a sell setup.
  auto seq = make("TdSequential", {1, 3, 1, 13});
  std::vector<std::array<double, 3>> seen;
  for (double close : {100.0, 99.0, 98.0, 97.0, 96.0, 98.0, 100.0, 102.0}) {
    if (update(*seq, candle(close, close + 0.5, close - 0.5, close))) {
      const auto o = seq->outputs();
      seen.push_back({o[0].value, o[1].value, o[2].value});
    }
  }
  const std::vector<std::array<double, 3>> expected = {
      {1, 0, 0}, {2, 0, 0}, {3, 1, 1}, {3, 2, 1}, {-1, 2, 1}, {-2, 2, 1}, {-3, -1, -1}};
  EXPECT_EQ(seen, expected);
}

TEST(TdCounts, HugeCountdownLengthNeverRecordsAQualifierAndStillCounts) {
  // A countdown length of 2^64 - 1 (as decoded from 1e300) keeps T - 5 far
  // out of reach and the counts running.
  const std::vector<Candle> candles = swinging_candles(400, 5);
  // Both lengths are far beyond the 400 bars, so no qualifier is recorded and the counts must
  // match exactly.
  auto huge = make("TdCountdown", {4, 9, 2, 1e300});
  auto long_enough = make("TdCountdown", {4, 9, 2, 1e6});
  expect_series_near(run_candles(*huge, candles), run_candles(*long_enough, candles), 0.0);
}

// Resistance and support, or the buy and sell risk levels, by index.
std::vector<std::optional<std::array<double, 2>>> levels_by_index(const std::vector<Candle>& c,
                                                                  size_t a, size_t s, bool risk) {
  const double inf = std::numeric_limits<double>::infinity();
  size_t buy = 0, sell = 0;
  double hi = -inf, lo = inf;
  bool buy_on = false, sell_on = false;
  double buy_low = 0, buy_tr = 0, sell_high = 0, sell_tr = 0;
  std::optional<double> first, second;
  std::vector<std::optional<std::array<double, 2>>> out;
  for (size_t i = 0; i < c.size(); ++i) {
    const double range = c[i].high - c[i].low;
    // The first bar has no previous close, so its true range is its own high minus low.
    const double tr = i == 0 ? range
                             : std::max({range, std::fabs(c[i].high - c[i - 1].close),
                                         std::fabs(c[i].low - c[i - 1].close)});
    if (i < a) {
      out.push_back(std::nullopt);
      continue;
    }
    if (c[i].close < c[i - a].close) {
      // A setup starting at count 0 begins its high from this bar rather than from an older run.
      hi = buy == 0 ? c[i].high : std::max(hi, c[i].high);
      lo = inf;
      buy = std::min(s, buy + 1);
      sell = 0;
      // A new run (buy_on false) restarts the extreme. Otherwise only a strictly lower low
      // replaces it, together with its true range.
      if (!buy_on || c[i].low < buy_low) buy_low = c[i].low, buy_tr = tr;
      buy_on = true;
      sell_on = false;
      if (buy == s) first = risk ? buy_low - buy_tr : hi;
    } else if (c[i].close > c[i - a].close) {
      lo = sell == 0 ? c[i].low : std::min(lo, c[i].low);
      hi = -inf;
      sell = std::min(s, sell + 1);
      buy = 0;
      if (!sell_on || c[i].high > sell_high) sell_high = c[i].high, sell_tr = tr;
      sell_on = true;
      buy_on = false;
      if (sell == s) second = risk ? sell_high + sell_tr : lo;
    } else {
      buy = sell = 0;
      hi = -inf;
      lo = inf;
      buy_on = sell_on = false;
    }
    if (!first && !second) {
      out.push_back(std::nullopt);
    } else {
      out.push_back(std::array<double, 2>{first.value_or(NAN), second.value_or(NAN)});
    }
  }
  return out;
}

TEST(TdCounts, LinesAndRiskLevelsFollowTheirDefinitions) {
  const std::vector<Candle> candles = swinging_candles(2000, 23);
  for (const char* type : {"TdLines", "TdRiskLevel"}) {
    for (size_t a : {1, 4}) {
      for (size_t s : {2, 9}) {
        SCOPED_TRACE(::testing::Message() << type << " " << a << "," << s);
        // The third character tells "TdRiskLevel" from "TdLines".
        const auto expected = levels_by_index(candles, a, s, type[2] == 'R');
        auto ind = make(type, {double(a), double(s)});
        for (size_t i = 0; i < candles.size(); ++i) {
          const auto v = update(*ind, candles[i]);
          ASSERT_EQ(v.has_value(), expected[i].has_value()) << i;
          if (!v) continue;
          const auto o = ind->outputs();
          for (size_t k = 0; k < 2; ++k) {
            const double want = (*expected[i])[k];
            if (std::isnan(want)) {
              ASSERT_TRUE(std::isnan(o[k].value)) << i;
            } else {
              ASSERT_EQ(o[k].value, want) << i << " " << o[k].name;
            }
          }
          // The published value is the first output, with NaN matched as NaN.
          ASSERT_TRUE(*v == o[0].value || (std::isnan(*v) && std::isnan(o[0].value)));
        }
      }
    }
  }
}

TEST(TdCounts, LevelsPublishNanForTheSideNeverSet) {
  // Falling closes (a = 1, S = 2): only a buy setup completes.
  auto falling = [](double start, double step) {
    std::vector<Candle> c;
    for (int i = 0; i < 4; ++i) {
      const double x = start + step * i;
      c.push_back(candle(x, x + 1.0, x - 1.0, x));
    }
    return c;
  };
  for (const char* type : {"TdLines", "TdRiskLevel"}) {
    SCOPED_TRACE(type);
    auto buy_only = make(type, {1, 2});
    const Series down = run_candles(*buy_only, falling(100, -1));
    EXPECT_FALSE(down[1].has_value());  // one setup bar: no level yet
    ASSERT_TRUE(down[2].has_value());
    EXPECT_FALSE(std::isnan(*down.back()));
    EXPECT_TRUE(std::isnan(buy_only->outputs()[1].value));
    auto sell_only = make(type, {1, 2});
    const Series up = run_candles(*sell_only, falling(100, 1));
    ASSERT_TRUE(up.back().has_value());
    EXPECT_TRUE(std::isnan(*up.back()));
    EXPECT_FALSE(std::isnan(sell_only->outputs()[1].value));
  }
  // Resistance follows the highest high while the setup runs past S.
  auto lines = make("TdLines", {1, 2});
  // The first bar is warm-up. Index 1 starts the buy setup with high 100. Index 2 completes it
  // with the highest high still 100, and index 3's high 104 then raises the resistance.
  const Series r = run_candles(*lines, {candle(100, 101, 99, 100), candle(99, 100, 98, 99),
                                        candle(98, 99, 97, 98), candle(97, 104, 96, 97)});
  EXPECT_EQ(values(r)[2], 100.0);
  EXPECT_EQ(values(r)[3], 104.0);
}

}  // namespace
}  // namespace ostrel::testing
