// The paired moment window against two-pass recomputations, and its flat
// series: exactly zero variance and covariance once a series' last n values
// are equal, while the other series keeps its moments.

#include "kernels/paired_moment_window.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace ostrel {
namespace {

// Checks PairedMomentWindow against two_pass, a plain two-pass recomputation of population means,
// variances and covariance over the last capacity() pairs. A long run far from zero checks that
// the running sums track it for windows of 2, 7 and 64. Four pairs check the anchors and the sums
// about them once the window is full. A run that flattens one or both series checks that flatness
// shows only once n equal values fill the window, with exact zeros and means, while the other
// series stays accurate.
struct TwoPass {
  double mean_x, mean_y, var_x, var_y, cov;
};

// Nothing is forced to 0 here, so flat windows are compared within tolerance.
TwoPass two_pass(const std::vector<PairValue>& w) {
  const double n = static_cast<double>(w.size());
  TwoPass t{0, 0, 0, 0, 0};
  for (const PairValue& p : w) {
    t.mean_x += p.x;
    t.mean_y += p.y;
  }
  t.mean_x /= n;
  t.mean_y /= n;
  for (const PairValue& p : w) {
    t.var_x += (p.x - t.mean_x) * (p.x - t.mean_x) / n;
    t.var_y += (p.y - t.mean_y) * (p.y - t.mean_y) / n;
    t.cov += (p.x - t.mean_x) * (p.y - t.mean_y) / n;
  }
  return t;
}

// end is one past the last pushed pair and must be at least capacity(). Variances and covariance
// share one scale: the sum of both variances, floored at 1.
void expect_moments_near(const PairedMomentWindow& mw, const std::vector<PairValue>& pairs,
                         size_t end) {
  const size_t n = mw.capacity();
  const TwoPass t =
      two_pass(std::vector<PairValue>(pairs.begin() + (end - n), pairs.begin() + end));
  const double scale = std::max(1.0, std::fabs(t.var_x) + std::fabs(t.var_y));
  EXPECT_NEAR(mw.mean_x(), t.mean_x, 1e-9 * std::max(1.0, std::fabs(t.mean_x)));
  EXPECT_NEAR(mw.mean_y(), t.mean_y, 1e-9 * std::max(1.0, std::fabs(t.mean_y)));
  EXPECT_NEAR(mw.var_x(), t.var_x, 1e-9 * scale);
  EXPECT_NEAR(mw.var_y(), t.var_y, 1e-9 * scale);
  EXPECT_NEAR(mw.cov(), t.cov, 1e-9 * scale);
}

TEST(PairedMomentWindow, FollowsTwoPassMomentsOverLongRuns) {
  // Prices far from 0 with small moves: the anchors keep the sums small.
  std::mt19937_64 gen(5);
  std::normal_distribution<double> step(0.0, 1.0);
  std::vector<PairValue> pairs;
  double x = 1e6, y = 5e5;
  // 20000 steps of about one unit from levels of 1e6 and 5e5.
  for (int i = 0; i < 20000; ++i) {
    const double common = step(gen);
    x += common + 0.3 * step(gen);
    y += 0.5 * common + 0.2 * step(gen);
    pairs.push_back({x, y});
  }
  for (size_t n : {2u, 7u, 64u}) {
    SCOPED_TRACE(n);
    PairedMomentWindow mw(n);
    for (size_t i = 0; i < pairs.size(); ++i) {
      mw.push(pairs[i].x, pairs[i].y);
      // The window counts as full from push n on.
      EXPECT_EQ(mw.full(), i + 1 >= n);
      if (mw.full() && (i % 97 == 0 || i + 1 == pairs.size()))
        expect_moments_near(mw, pairs, i + 1);
    }
  }
}

TEST(PairedMomentWindow, ReanchorsOnTheWindowMeansEveryNPushes) {
  PairedMomentWindow mw(4);
  const double xs[] = {1, 2, 3, 6}, ys[] = {10, 10, 20, 40};
  for (int i = 0; i < 4; ++i) mw.push(xs[i], ys[i]);
  // After four pushes the anchors are the window means, (1 + 2 + 3 + 6) / 4 = 3 and 80 / 4 = 20.
  // The deviations about them, -2, -1, 0, 3 and -10, -10, 0, 20, each sum to 0.
  EXPECT_EQ(mw.anchor_x(), 3.0);
  EXPECT_EQ(mw.anchor_y(), 20.0);
  EXPECT_EQ(mw.sum_x(), 0.0);
  EXPECT_EQ(mw.sum_y(), 0.0);
  EXPECT_EQ(mw.sum_xx(), 4.0 + 1.0 + 0.0 + 9.0);
  EXPECT_EQ(mw.sum_yy(), 100.0 + 100.0 + 0.0 + 400.0);
  EXPECT_EQ(mw.sum_xy(), 20.0 + 10.0 + 0.0 + 60.0);
  // The population values 14 / 4 and 90 / 4.
  EXPECT_EQ(mw.var_x(), 3.5);
  EXPECT_EQ(mw.cov(), 22.5);
}

TEST(PairedMomentWindow, EachSeriesTurnsExactlyFlat) {
  // Both series move (leaving rounding residue in the sums), then one of them
  // stays at a value that no computed mean hits exactly.
  struct Case {
    bool x_flat, y_flat;
  };
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.x_flat << c.y_flat);
    const size_t n = 5;
    PairedMomentWindow mw(n);
    std::vector<PairValue> pairs;
    std::mt19937_64 gen(11);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int i = 0; i < 23; ++i) pairs.push_back({100.0 + u(gen) * 0.7, 3.0 + u(gen) * 0.01});
    for (int i = 0; i < 12; ++i) {
      pairs.push_back({c.x_flat ? 0.1 : 100.0 + u(gen), c.y_flat ? 0.3 : 3.0 + u(gen)});
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
      mw.push(pairs[i].x, pairs[i].y);
      // From index 27, the 28th push, the last five pairs all come from the flat tail.
      const bool flat_span = i >= 23 + n - 1;
      EXPECT_EQ(mw.flat_x(), c.x_flat && flat_span);
      EXPECT_EQ(mw.flat_y(), c.y_flat && flat_span);
      if (!flat_span) continue;
      EXPECT_EQ(mw.cov(), 0.0);
      if (c.x_flat) {
        EXPECT_EQ(mw.var_x(), 0.0);
        EXPECT_EQ(mw.mean_x(), 0.1);
      }
      if (c.y_flat) {
        EXPECT_EQ(mw.var_y(), 0.0);
        EXPECT_EQ(mw.mean_y(), 0.3);
      }
      expect_moments_near(mw, pairs, i + 1);
    }
  }
}

}  // namespace
}  // namespace ostrel
