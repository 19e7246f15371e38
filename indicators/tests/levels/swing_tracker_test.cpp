#include <gtest/gtest.h>

#include <vector>

#include "kernels/swing_tracker.hpp"

namespace ostrel::levels_testing {
namespace {

struct Bar {
  double high, low;
};

SwingTracker feed(const std::vector<Bar>& bars, size_t capacity = 6) {
  SwingTracker t(0.05, capacity);
  for (const Bar& b : bars) t.push(b.high, b.low);
  return t;
}

TEST(LevelsSwingTracker, ConfirmsHighOnlyAtTheFullReversal) {
  // Highs rise to 110; a low of 104.6 is not 5 % below, 104.5 is.
  SwingTracker t = feed({{100, 99}, {105, 104}, {110, 108}, {109, 104.6}});
  EXPECT_EQ(t.size(), 0u);
  EXPECT_TRUE(t.push(108, 104.5));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].price, 110.0);
  EXPECT_EQ(t[0].kind, 1);
  EXPECT_EQ(t[0].index, 2u);
  EXPECT_EQ(t.direction(), -1);
  EXPECT_EQ(t.candidate(), 104.5);
  EXPECT_EQ(t.candidate_index(), 4u);
  // The falling leg extends, then a 5 % rise confirms the low.
  t.push(101, 100);
  EXPECT_FALSE(t.push(104.9, 101));
  EXPECT_TRUE(t.push(105, 101));
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].price, 100.0);
  EXPECT_EQ(t[1].kind, -1);
  EXPECT_EQ(t[1].index, 5u);
  EXPECT_EQ(t.current_index(), 7u);
}

TEST(LevelsSwingTracker, CapacityDropsTheOldest) {
  SwingTracker t(0.05, 2);
  const double highs[] = {100, 80, 100, 80, 100};
  for (double h : highs) t.push(h, h - 1);
  // Swings: 100 high, 79 low, 100 high, 79 low: only the last two stay.
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t.from_newest(0).kind, -1);
  EXPECT_EQ(t.from_newest(1).price, 100.0);
  EXPECT_EQ(t.from_newest(1).index, 2u);
}

TEST(LevelsSwingTracker, NonPositivePricesKeepTheBandDirection) {
  struct Case {
    const char* name;
    std::vector<Bar> bars;
    size_t swings;
  };
  const std::vector<Case> cases = {
      // Negative extreme -10: the fall band is -10.5, not -9.5.
      {"negative high, small dip", {{-10, -10}, {-10, -10.4}}, 0},
      {"negative high, full dip", {{-10, -10}, {-10, -10.5}}, 1},
      // A zero extreme needs a strict move: an unchanged price never turns.
      {"zero high, flat", {{0, 0}, {0, 0}, {0, 0}}, 0},
      {"zero high, any drop", {{0, 0}, {0, -1}}, 1},
      // Falling leg ending at -20 turns on a rise to -19 (band 1).
      {"negative low, rise", {{10, 9}, {9, -20}, {-19.5, -20}, {-19, -19.5}}, 2},
  };
  for (const Case& c : cases) {
    SwingTracker t = feed(c.bars);
    EXPECT_EQ(t.size(), c.swings) << c.name;
  }
}

}  // namespace
}  // namespace ostrel::levels_testing
