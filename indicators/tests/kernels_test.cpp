// The window kernels: the properties the indicator types rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "kernels/ema_smoother.hpp"
#include "kernels/hilbert_cycle.hpp"
#include "kernels/moment_window.hpp"
#include "kernels/repeated_sum.hpp"
#include "kernels/sorted_window.hpp"
#include "kernels/value_window.hpp"
#include "kernels/wilder_smoother.hpp"
#include "kernels/window_extremes.hpp"
#include "kernels/window_extremes.hpp"
#include "kernels/window_length.hpp"
#include "kernels/window_sum.hpp"
#include "indicator_testing.hpp"

namespace ostrel {
namespace {

std::vector<double> window_values(const ValueWindow<double>& w) {
  std::vector<double> v;
  w.for_each([&](double x) { v.push_back(x); });
  return v;
}

TEST(WindowLength, Boundaries) {
  EXPECT_FALSE(check_window_length(1));
  EXPECT_FALSE(check_window_length(kMaxPeriod));
  auto zero = check_window_length(0);
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->display(), "period must be greater than zero");
  auto above = check_window_length(kMaxPeriod + 1);
  ASSERT_TRUE(above);
  EXPECT_EQ(above->display(),
            "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)");
}

TEST(ValueWindow, KeepsTheLastNInArrivalOrder) {
  ValueWindow<double> w(3);
  for (double x : {1.0, 2.0}) w.push(x);
  EXPECT_EQ(window_values(w), (std::vector<double>{1, 2}));
  EXPECT_FALSE(w.full());
  for (double x : {3.0, 4.0, 5.0}) w.push(x);
  EXPECT_EQ(window_values(w), (std::vector<double>{3, 4, 5}));
  EXPECT_EQ(w.oldest(), 3);
  EXPECT_EQ(w.newest(), 5);
  EXPECT_EQ(w.ago(1), 4);
  EXPECT_EQ(w[0], 3);
}

TEST(ValueWindow, GrowsWithTheDataAndKeepsItsContents) {
  // Lengths below, at and well above the initial reservation, over more
  // pushes than the window holds: contents equal a plain copy of the tail.
  for (size_t n : {1u, 63u, 64u, 65u, 200u, 1000u}) {
    ValueWindow<double> w(n);
    std::vector<double> all;
    for (int i = 0; i < 2500; ++i) {
      w.push(i * 0.5);
      all.push_back(i * 0.5);
      const size_t size = std::min(all.size(), n);
      ASSERT_EQ(w.size(), size);
      ASSERT_EQ(w.oldest(), all[all.size() - size]) << n << " at " << i;
      ASSERT_EQ(w.newest(), all.back());
    }
    size_t k = all.size() - n;
    w.for_each([&](double v) { EXPECT_EQ(v, all[k++]); });
  }
  // A window of the largest length takes memory only for what it holds.
  ValueWindow<double> huge(16777216);
  for (int i = 0; i < 300; ++i) huge.push(i);
  EXPECT_EQ(huge.size(), 300u);
}

TEST(ValueWindow, CopiesAndMovesKeepTheirOwnItems) {
  // Copied while filling (before and after the storage grows) and once full:
  // pushing into the copy leaves the original alone, and the reverse.
  for (int copied_at : {10, 100, 500}) {
    ValueWindow<double> a(300);
    for (int i = 0; i < copied_at; ++i) a.push(i);
    ValueWindow<double> b(a);
    const std::vector<double> before = window_values(a);
    for (int i = 0; i < 400; ++i) b.push(-i);
    EXPECT_EQ(window_values(a), before) << copied_at;
    a.push(7);
    EXPECT_EQ(b.newest(), -399) << copied_at;
    // A window moved from is an empty window of the same length.
    ValueWindow<double> c(std::move(b));
    EXPECT_EQ(c.newest(), -399) << copied_at;
    EXPECT_EQ(b.size(), 0u);
    for (int i = 0; i < 301; ++i) b.push(i);
    EXPECT_EQ(b.size(), 300u);
    EXPECT_EQ(b.oldest(), 1) << copied_at;
  }
}

TEST(MonotonicExtreme, GrowingQueueEqualsTheFullScan) {
  const std::vector<double> x = testing::random_closes(3000);
  for (size_t n : {1u, 5u, 64u, 150u, 2000u}) {
    MonotonicMax high(n);
    MonotonicMin low(n);
    for (size_t i = 0; i < x.size(); ++i) {
      high.push(x[i]);
      low.push(x[i]);
      const size_t from = i + 1 >= n ? i + 1 - n : 0;
      double hi = -INFINITY, lo = INFINITY;
      for (size_t k = from; k <= i; ++k) hi = std::fmax(hi, x[k]), lo = std::fmin(lo, x[k]);
      ASSERT_EQ(high.value(), hi) << n << " at " << i;
      ASSERT_EQ(low.value(), lo) << n << " at " << i;
    }
  }
}

TEST(WindowSum, RecomputeEqualsTheExactWindowSum) {
  // Mixed magnitudes make the incremental sum drift; on the 16th pass it is
  // recomputed from the window, oldest to newest, from -0.0.
  const size_t n = 7;
  WindowSum sum(n);
  std::mt19937_64 gen(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (size_t i = 0; i < 16 * n; ++i) sum.push(u(gen) * (i % 3 == 0 ? 1e10 : 1e-3));
  double exact = -0.0;
  for (double v : window_values(sum.window())) exact += v;
  EXPECT_EQ(sum.sum(), exact);
}

TEST(WindowSum, AWindowOfZerosSumsToExactlyZero) {
  WindowSum sum(3);
  for (double x : {0.1, 0.2, 0.3, 0.0, 0.0, 0.0}) sum.push(x);
  EXPECT_EQ(sum.sum(), 0.0);
  EXPECT_EQ(*sum.mean(), 0.0);
  // Only a window of zeros, filling or full, -0.0 counting as zero, sums to
  // +0.0, and the residue it drops stays dropped; one non-zero value (or NaN)
  // in the window keeps the sum the additions give.
  struct Case {
    std::vector<double> pushed;
    std::optional<double> sum;  // none: the additions' result
  };
  for (const Case& c : std::vector<Case>{{{-0.0, -0.0}, 0.0},
                                         {{0.1, 0.2, 0.3, -0.0, 0.0, -0.0}, 0.0},
                                         {{0.1, 0.2, 0.3, 0.0, 0.0, 0.0, 0.4}, 0.4},
                                         {{0.1, 0.2, 0.3, 0.0, 0.0}, std::nullopt},
                                         {{0.0, 0.0, 0.0, NAN, 0.0, 0.0}, std::nullopt}}) {
    WindowSum s(3);
    double plain = -0.0;
    std::vector<double> window;
    for (double x : c.pushed) {
      plain = window.size() == 3 ? x + (plain - window.front()) : x + plain;
      if (window.size() == 3) window.erase(window.begin());
      window.push_back(x);
      s.push(x);
    }
    EXPECT_EQ(testing::exact(s.sum()), testing::exact(c.sum.value_or(plain)))
        << ::testing::PrintToString(c.pushed);
  }
}

TEST(MomentWindow, ConstantSeriesHasVarianceExactlyZero) {
  for (double c : {0.1, 123456.789, -7e9}) {
    MomentWindow m(5);
    for (int i = 0; i < 23; ++i) m.push(c);
    EXPECT_EQ(*m.variance(), 0.0) << c;
    EXPECT_EQ(*m.stddev(), 0.0) << c;
    EXPECT_EQ(*m.mean(), c) << c;
  }
}

TEST(MomentWindow, AWindowThatTurnsFlatAfterMovingIsExactlyFlat) {
  // Between re-anchors the sums carry rounding residue of the values that
  // left; once the last n values are equal the variance must be exactly 0.
  for (size_t n : {3u, 7u, 20u}) {
    MomentWindow m(n);
    const std::vector<double> moving = testing::random_closes(37);
    for (double x : moving) m.push(x);
    for (size_t i = 0; i < n; ++i) m.push(101.37);
    EXPECT_EQ(*m.variance(), 0.0) << n;
    EXPECT_EQ(*m.mean(), 101.37) << n;
    m.push(101.38);  // moving again: an ordinary window
    EXPECT_GT(*m.variance(), 0.0) << n;
  }
}

TEST(MomentWindow, MatchesTheDirectMoments) {
  const std::vector<double> x = testing::random_closes(500);
  const size_t n = 9;
  MomentWindow m(n);
  for (size_t i = 0; i < x.size(); ++i) {
    m.push(x[i]);
    if (i + 1 < n) {
      EXPECT_FALSE(m.variance());
      continue;
    }
    double mean = 0.0, var = 0.0;
    for (size_t k = i + 1 - n; k <= i; ++k) mean += x[k] / n;
    for (size_t k = i + 1 - n; k <= i; ++k) var += (x[k] - mean) * (x[k] - mean) / n;
    ASSERT_NEAR(*m.mean(), mean, 1e-10);
    ASSERT_NEAR(*m.variance(), var, 1e-9);
  }
}

RepeatedSum plain_repeated_sum(double sum, double v, uint64_t count, double target) {
  uint64_t made = 0;
  for (; made < count && target > sum; ++made) sum += v;
  return {sum, made};
}

TEST(RepeatedSum, EqualsThePlainLoop) {
  constexpr double kInf = INFINITY;
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double big = std::numeric_limits<double>::max();
  struct Case {
    double sum, v;
    uint64_t count;
    double target;
  };
  const Case cases[] = {
      {0.0, 0.1, 5'000'000, kInf},         // through many binades
      {0.0, 1.0 / 3.0, 3'000'000, kInf},   // a step that is rounded
      {0.0, 0.001, 100'000'000, 12345.678},  // stopped by the target
      {1e16, 1.0, 1000, kInf},             // half the spacing: ties to even, nothing moves
      {1e16 + 2.0, 3.0, 1000, kInf},       // 1.5 spacings: ties alternate, then settle
      {(1ull << 53) + 2.0, 3.0, 1001, kInf},
      {std::ldexp(1.0, 52) + 1.0, 0.5, 10, kInf},  // odd start, half a spacing: one step
      {0.0, tiny, 1'000'000, kInf},        // subnormal steps into the normal range
      {0.0, 3 * tiny, std::uint64_t{1} << 20, kInf},
      {big / 2, big / 1e6, 2'000'000, kInf},  // to infinity
      {5.0, 0.0, 1000, kInf},
      {5.0, 1.0, 0, kInf},
      {5.0, 1.0, 10, 5.0},                 // already at the target
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sum) + " + " + std::to_string(c.v));
    const RepeatedSum fast = add_repeatedly(c.sum, c.v, c.count, c.target);
    const RepeatedSum plain = plain_repeated_sum(c.sum, c.v, c.count, c.target);
    EXPECT_EQ(fast.sum, plain.sum);
    EXPECT_EQ(fast.additions, plain.additions);
  }
  // Random starts and targets; steps of any size, whole and half spacings of
  // the start (ties), and subnormal ones.
  std::mt19937_64 gen(35);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 3000; ++i) {
    const double sum = i % 5 == 0 ? 0.0 : std::ldexp(unit(gen), static_cast<int>(gen() % 200) - 100);
    const double spacing = sum > 0.0 ? std::nextafter(sum, kInf) - sum : tiny;
    const double k = static_cast<double>(gen() % 20);
    double v = 0.0;
    switch (i % 4) {
      case 0: v = std::ldexp(unit(gen), static_cast<int>(gen() % 200) - 100); break;
      case 1: v = spacing * (k + 0.5); break;
      case 2: v = spacing * (k + 1.0); break;
      case 3: v = std::ldexp(k + 1.0, -1074 + static_cast<int>(gen() % 40)); break;
    }
    const uint64_t count = gen() % 50'000;
    const double target = i % 3 == 0 ? kInf : sum + v * unit(gen) * static_cast<double>(count);
    const RepeatedSum fast = add_repeatedly(sum, v, count, target);
    const RepeatedSum plain = plain_repeated_sum(sum, v, count, target);
    ASSERT_EQ(fast.sum, plain.sum) << i;
    ASSERT_EQ(fast.additions, plain.additions) << i;
  }
}

TEST(SortedWindow, MedianAndQuantiles) {
  SortedWindow four(4);
  for (double x : {1.0, 5.0, 3.0}) four.push(x);
  EXPECT_FALSE(four.median());
  four.push(2.0);
  EXPECT_EQ(*four.median(), 2.5);

  SortedWindow five(5);
  for (double x : {50.0, 10.0, 40.0, 20.0, 30.0}) five.push(x);
  EXPECT_EQ(*five.quantile(0.25), 20.0);
  EXPECT_EQ(*five.quantile(1.0), 50.0);
  EXPECT_EQ(*five.quantile(0.0), 10.0);
  EXPECT_EQ(*five.quantile(0.1), 14.0);
  // Sliding: the oldest value leaves the sorted array too.
  five.push(60.0);
  EXPECT_EQ(five.sorted(), (std::vector<double>{10, 20, 30, 40, 60}));
}

TEST(SortedWindow, HugeNeighboursDoNotOverflowTheMedian) {
  SortedWindow w(2);
  w.push(1.7e308);
  w.push(1.6e308);
  EXPECT_EQ(*w.median(), 1.7e308 * 0.5 + 1.6e308 * 0.5);
}

TEST(WindowExtremes, QueuesAgreeWithFullScans) {
  const std::vector<double> x = testing::random_closes(1000);
  const size_t n = 13;
  ValueWindow<double> w(n);
  MonotonicMax hi(n);
  MonotonicMin lo(n);
  for (double v : x) {
    w.push(v);
    hi.push(v);
    lo.push(v);
    ASSERT_EQ(hi.value(), window_max(w));
    ASSERT_EQ(lo.value(), window_min(w));
  }
}

TEST(WindowExtremes, TiesKeepTheNewestOrTheFirstOfEqualValues) {
  MonotonicMax newest(4);
  MonotonicExtreme<std::greater<double>, Ties::First> first(4);
  for (double v : {5.0, 1.0, 5.0, 2.0}) {
    newest.push(v);
    first.push(v);
  }
  EXPECT_EQ(newest.value(), 5.0);
  EXPECT_EQ(newest.age(), 1u);  // the later 5
  EXPECT_EQ(first.value(), 5.0);
  EXPECT_EQ(first.age(), 3u);  // the earlier 5
}

TEST(Smoothers, EmaAndWilderSequences) {
  EmaSmoother ema(3);
  WilderSmoother wilder(3);
  std::vector<std::optional<double>> e, s;
  for (double x : {2.0, 4.0, 6.0, 8.0, 10.0}) {
    e.push_back(ema.push(x));
    s.push_back(wilder.push(x));
  }
  EXPECT_EQ(e, (std::vector<std::optional<double>>{{}, {}, 4.0, 6.0, std::fma(0.5, 10.0, 0.5 * 6.0)}));
  const double w4 = (8.0 + 4.0 * 2) / 3;
  EXPECT_EQ(s, (std::vector<std::optional<double>>{{}, {}, 4.0, w4, (10.0 + w4 * 2) / 3}));
}

TEST(HilbertCycle, StagesAndPeriodBounds) {
  HilbertCycle h;
  const std::vector<double> x = testing::random_closes(300);
  std::vector<HilbertCycle::Stage> stages;
  for (double v : x) stages.push_back(h.push(v));
  using S = HilbertCycle::Stage;
  // 4 closes, then 6 more smooth values, 6 detrender values, 6 quadrature values.
  EXPECT_EQ(stages[2], S::Closes);
  EXPECT_EQ(stages[3], S::Smoothing);
  EXPECT_EQ(stages[9], S::Detrending);
  EXPECT_EQ(stages[15], S::Quadrature);
  EXPECT_EQ(stages[20], S::Quadrature);
  EXPECT_EQ(stages[21], S::Complete);
  EXPECT_EQ(h.closes(), 300u);
  EXPECT_GE(h.period(), 6.0 * 0.2);
  EXPECT_LE(h.period(), 50.0);
}

}  // namespace
}  // namespace ostrel
