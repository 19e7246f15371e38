// Chart patterns: hand-built swing sequences that each pattern must (or must
// not) recognise, and the lifecycle every pattern shares against a plain
// recomputation of the 5 % swings: absent until K swings, a score only on the
// bar that confirms a swing, 0 elsewhere, and invalid candles skipped.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing::chart_patterns {
namespace {

Candle flat(double price) { return candle(price, price, price, price); }

// Flat candles that make the tracker confirm exactly the given swings (each
// move at least 5 %), oldest first: a higher lead-in when the first swing is a
// low (the tracker starts on a rising leg), and a closing candle 10 % back that
// confirms the last swing.
std::vector<Candle> swing_candles(const std::vector<double>& swings) {
  std::vector<Candle> out;
  if (swings.size() > 1 && swings[1] > swings[0]) out.push_back(flat(swings[0] * 2.0));
  for (double p : swings) out.push_back(flat(p));
  const size_t n = swings.size();
  const bool last_is_low = n > 1 && swings[n - 1] < swings[n - 2];
  out.push_back(flat(swings[n - 1] * (last_is_low ? 1.1 : 0.9)));
  return out;
}

struct PatternCase {
  const char* type;
  std::vector<double> swings;  // oldest first; the newest completes the pattern
  double expected;
};

TEST(ChartPatterns, ScoreOnTheBarConfirmingTheLastSwing) {
  const std::vector<PatternCase> cases = {
      {"Gartley", {100, 200, 138.2, 169.1, 121.4}, 1},
      {"Gartley", {200, 100, 161.8, 130.9, 178.6}, -1},
      {"Bat", {100, 200, 138.2, 169.1, 121.4}, 0},  // AB/XA 0.618 above 0.5
      {"Bat", {100, 200, 155, 185, 112}, 1},
      {"Gartley", {100, 200, 155, 185, 112}, 0},
      {"Butterfly", {100, 200, 121, 171, 60}, 1},
      {"Crab", {100, 200, 150, 193, 40}, 1},
      {"Crab", {100, 200, 150, 190, 40}, 0},  // CD/BC 3.75 above 3.618
      {"Shark", {100, 200, 60, 310, 100}, 1},
      {"Cypher", {100, 200, 150, 230, 128.6}, 1},
      {"Cypher", {100, 200, 150, 250, 128.6}, 0},  // XC/XA 1.5 above 1.414
      {"Abcd", {100, 150, 120, 170}, -1},
      {"Abcd", {100, 150, 120, 178}, 0},  // CD 58 and AB 50 differ by more than 10 %
      {"ThreeDrives", {100, 110, 97, 107, 94, 104, 91}, 1},
      {"ThreeDrives", {100, 110, 97, 107, 94, 104, 87}, 0},  // last drive 17 unlike 13
      {"DoubleTopBottom", {100, 90, 102}, -1},
      {"DoubleTopBottom", {100, 90, 104}, 0},
      {"DoubleTopBottom", {90, 100, 91}, 1},
      {"TripleTopBottom", {100, 90, 101, 91, 99}, -1},
      {"TripleTopBottom", {100, 90, 101, 91, 106}, 0},
      {"HeadAndShoulders", {100, 90, 120, 91, 101}, -1},
      {"HeadAndShoulders", {100, 110, 80, 109, 99}, 1},
      {"HeadAndShoulders", {120, 90, 110, 91, 121}, 0},  // head below shoulders that are highs
      {"HeadAndShoulders", {100, 90, 120, 80, 101}, 0},  // neckline not level
      {"CupAndHandle", {100, 80, 101, 90}, 1},
      {"CupAndHandle", {100, 120, 99, 110}, -1},
      {"CupAndHandle", {100, 80, 101, 75}, 0},  // handle below the cup
      {"FlagPennant", {100, 120, 111}, 1},
      {"FlagPennant", {100, 120, 110}, 0},  // retraces exactly half
      {"FlagPennant", {120, 100, 109}, -1},
      {"Wedge", {110, 100, 115, 108}, -1},
      {"Wedge", {120, 100, 110, 95}, 1},
      {"Wedge", {110, 100, 120, 105}, 0},  // lows rise less than highs
      {"Triangle", {110, 100, 111, 105}, 1},   // ascending
      {"Triangle", {120, 100, 110, 101}, -1},  // descending
      {"Triangle", {120, 100, 110, 104}, 1},   // symmetrical, newest a low
      {"Triangle", {100, 120, 105, 111}, -1},  // symmetrical, newest a high
      {"Triangle", {110, 100, 111, 101}, 0},   // flat both
      {"RectangleRange", {110, 100, 111, 101}, 1},
      {"RectangleRange", {100, 110, 101, 111}, -1},
      {"RectangleRange", {110, 100, 120, 101}, 0},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " case ending " + std::to_string(c.swings.back()));
    auto ind = make(c.type, {});
    ASSERT_NE(ind, nullptr);
    std::vector<Candle> candles = swing_candles(c.swings);
    const Candle confirm = candles.back();
    candles.push_back(confirm);  // a quiet bar after the pattern
    const Series out = run_candles(*ind, candles);
    const size_t last = out.size() - 2;
    ASSERT_TRUE(out[last].has_value());
    EXPECT_EQ(*out[last], c.expected);
    ASSERT_TRUE(out[last + 1].has_value());
    EXPECT_EQ(*out[last + 1], 0.0);
  }
}

// The bars on which a 5 % swing is confirmed, recomputed plainly.
std::vector<bool> confirming_bars(const std::vector<Candle>& candles) {
  std::vector<bool> out;
  bool started = false;
  int direction = 1;
  double extreme = 0.0;
  for (const Candle& c : candles) {
    bool confirmed = false;
    if (!started) {
      started = true;
      extreme = c.high;
    } else if (direction > 0) {
      if (c.high > extreme) {
        extreme = c.high;
      } else if (c.low <= extreme * (1 - 0.05)) {
        confirmed = true;
        direction = -1;
        extreme = c.low;
      }
    } else if (c.low < extreme) {
      extreme = c.low;
    } else if (c.high >= extreme * (1 + 0.05)) {
      confirmed = true;
      direction = 1;
      extreme = c.high;
    }
    out.push_back(confirmed);
  }
  return out;
}

struct Family {
  const char* type;
  size_t swings;
};

const std::vector<Family> kFamily = {
    {"DoubleTopBottom", 3}, {"FlagPennant", 3},      {"Abcd", 4},     {"CupAndHandle", 4},
    {"Triangle", 4},        {"Wedge", 4},            {"RectangleRange", 4},
    {"Gartley", 5},         {"Bat", 5},              {"Butterfly", 5}, {"Crab", 5},
    {"Shark", 5},           {"Cypher", 5},           {"TripleTopBottom", 5},
    {"HeadAndShoulders", 5}, {"ThreeDrives", 7},
};

TEST(ChartPatterns, AbsentUntilKSwingsThenScoresOnlyOnConfirmingBars) {
  // Wide wicks so that 5 % swings come often; prices kept well above zero.
  std::vector<Candle> candles = random_candles(3000, 31);
  for (Candle& c : candles) {
    c.open += 50.0;
    c.close += 50.0;
    c.high += 53.0;
    c.low += 47.0;
  }
  const std::vector<bool> confirms = confirming_bars(candles);
  for (const Family& f : kFamily) {
    SCOPED_TRACE(f.type);
    auto ind = make(f.type, {7.0});  // an extra parameter is ignored
    ASSERT_NE(ind, nullptr);
    EXPECT_EQ(ind->warmup_period(), f.swings + 1);
    const Series out = run_candles(*ind, candles);
    size_t seen = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      if (confirms[i]) ++seen;
      ASSERT_EQ(out[i].has_value(), seen >= f.swings) << "bar " << i;
      if (!out[i]) continue;
      const double v = *out[i];
      ASSERT_TRUE(v == 0.0 || v == 1.0 || v == -1.0) << "bar " << i;
      if (!confirms[i]) {
        ASSERT_EQ(v, 0.0) << "bar " << i;
      }
    }
    EXPECT_GT(seen, 100u);
  }
}

TEST(ChartPatterns, FirstValueOnTheWarmupBar) {
  // Alternating 10 % moves: every bar from the second confirms a swing.
  for (const Family& f : kFamily) {
    SCOPED_TRACE(f.type);
    auto ind = make(f.type, {});
    std::vector<Candle> candles;
    for (size_t i = 0; i < f.swings + 2; ++i) candles.push_back(flat(i % 2 == 0 ? 110 : 100));
    const Series out = run_candles(*ind, candles);
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].has_value(), i + 1 >= f.swings + 1) << "bar " << i;
    }
  }
}

TEST(ChartPatterns, InvalidCandlesLeaveTheStateUntouched) {
  const std::vector<Candle> clean = swing_candles({100, 200, 138.2, 169.1, 121.4});
  const Candle bad_order = candle(150, 140, 160, 150);  // high below low
  const Candle non_finite = candle(150, 160, 140, NAN);
  for (const Family& f : kFamily) {
    SCOPED_TRACE(f.type);
    auto plain = make(f.type, {});
    auto skipping = make(f.type, {});
    const Series expected = run_candles(*plain, clean);
    Series got;
    for (const Candle& c : clean) {
      EXPECT_FALSE(update(*skipping, bad_order).has_value());
      EXPECT_FALSE(update(*skipping, non_finite).has_value());
      got.push_back(update(*skipping, c));
    }
    expect_series_near(got, expected, 0.0);
  }
  // The Gartley of the clean sequence is still found through the skipped bars.
  auto gartley = make("Gartley", {});
  Series out;
  for (const Candle& c : clean) {
    update(*gartley, bad_order);
    out.push_back(update(*gartley, c));
  }
  EXPECT_EQ(out.back(), std::optional<double>(1.0));
}

}  // namespace
}  // namespace ostrel::testing::chart_patterns
