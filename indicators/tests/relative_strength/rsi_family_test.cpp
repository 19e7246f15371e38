// Rsi and the types built on the same relative-strength computation, against
// plain recomputations of their definitions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "relative_strength/relative_strength_testing.hpp"

namespace ostrel::testing {
namespace {

// n = 1 is included, so each value then rests on a single change and can only be 0, 50 or 100. A
// tolerance of 0 demands the same fma-based update as the reference.
TEST(RsiFamily, RsiMatchesWilderRecomputationBitForBit) {
  const std::vector<double> x = random_closes(2000);
  for (size_t n : {1, 2, 14, 50}) {
    SCOPED_TRACE(n);
    expect_series_near(run_closes(*make("Rsi", {static_cast<double>(n)}), x), reference_rsi(x, n),
                       0.0);
  }
}

TEST(RsiFamily, RsiSmallCases) {
  // Flat closes have neither gains nor losses: exactly 50.
  EXPECT_EQ(run_closes(*make("Rsi", {14}), std::vector<double>(15, 7.0)).back(), 50.0);
  // Two gains and no loss give 100 on the third close, and the first two closes give none.
  EXPECT_EQ(run_closes(*make("Rsi", {2}), {1, 2, 3}), (Series{{}, {}, 100.0}));
  // The first two losses average 1, and the flat change then gives l = (1·1 + 0) / 2 = 0.5. With g
  // still 0, RSI stays 0.
  EXPECT_EQ(run_closes(*make("Rsi", {2}), {3, 2, 1, 1}), (Series{{}, {}, 0.0, 0.0}));
  // The warm-up is n+1: n changes need n+1 closes.
  EXPECT_EQ(make("Rsi", {14})->warmup_period(), 15u);
}

// Six cascaded stages each apply two EMAs with c1 = 3/(n+2) and return 1.5a − 0.5b. Three stages
// smooth the change and three its absolute value. The ratio m/d in [-1, 1] maps to [0, 100], and
// 50 when d is 0.
Series reference_rsx(const std::vector<double>& x, size_t n) {
  const double c1 = 3.0 / (static_cast<double>(n) + 2.0), c2 = 1.0 - c1;
  double a[6] = {}, b[6] = {};
  auto stage = [&](int i, double in) {
    a[i] = c1 * in + c2 * a[i];
    b[i] = c1 * a[i] + c2 * b[i];
    return 1.5 * a[i] - 0.5 * b[i];
  };
  // Index 0 has no change, so it is always none. Values start at index n.
  Series out{std::nullopt};
  for (size_t i = 1; i < x.size(); ++i) {
    double m = x[i] - x[i - 1], d = std::fabs(m);
    for (int k = 0; k < 3; ++k) m = stage(k, m);
    for (int k = 3; k < 6; ++k) d = stage(k, d);
    if (i < n) out.push_back(std::nullopt);
    else out.push_back(d > 0 ? std::clamp((m / d + 1.0) * 50.0, 0.0, 100.0) : 50.0);
  }
  return out;
}

// The first n changes are averaged as in Wilder's RSI. After that, each step moves g and l toward
// the new gain and loss by sc. sc comes from the efficiency ratio, the net move over n bars
// divided by the summed absolute moves. It runs from (2/31)² to (2/3)², for example 4/9 at er = 1,
// and is slowest when there is no movement at all.
Series reference_adaptive_rsi(const std::vector<double>& x, size_t n) {
  Series out(std::min(x.size(), n), std::nullopt);
  double g = 0.0, l = 0.0;
  for (size_t i = 1; i < x.size(); ++i) {
    const double c = x[i] - x[i - 1];
    const double gain = c > 0 ? c : 0.0, loss = c < 0 ? -c : 0.0;
    if (i < n) {
      g += gain, l += loss;
      continue;
    }
    if (i == n) {
      g = (g + gain) / static_cast<double>(n), l = (l + loss) / static_cast<double>(n);
    } else {
      double noise = 0.0;
      for (size_t k = i + 1 - n; k <= i; ++k) noise += std::fabs(x[k] - x[k - 1]);
      double sc = std::pow(2.0 / 31.0, 2);
      if (noise != 0.0) {
        const double er = std::min(std::fabs(x[i] - x[i - n]) / noise, 1.0);
        sc = std::pow(er * (2.0 / 3.0 - 2.0 / 31.0) + 2.0 / 31.0, 2);
      }
      g += (gain - g) * sc;
      l += (loss - l) * sc;
    }
    out.push_back(g + l == 0.0 ? 50.0 : 100.0 * g / (g + l));
  }
  return out;
}

// The first close seeds all four stages and gives 50. cu sums each drop from one stage to the next
// and cd each rise. With gamma 0, the closes 1, 2, 1 give stages 2,1,1,1, so cu = 1 and the value
// is 100. The next stages 1,2,1,1 give cu = cd = 1, so the value is 50.
Series reference_laguerre(const std::vector<double>& x, double g) {
  Series out;
  double l[4];
  for (size_t i = 0; i < x.size(); ++i) {
    if (i == 0) {
      std::fill(l, l + 4, x[0]);
      out.push_back(50.0);
      continue;
    }
    const double p0 = l[0], p1 = l[1], p2 = l[2], p3 = l[3];
    l[0] = (1 - g) * x[i] + g * p0;
    l[1] = g * p1 + (p0 - g * l[0]);
    l[2] = g * p2 + (p1 - g * l[1]);
    l[3] = g * p3 + (p2 - g * l[2]);
    double cu = 0.0, cd = 0.0;
    for (int k = 0; k < 3; ++k) (l[k] >= l[k + 1] ? cu : cd) += std::fabs(l[k] - l[k + 1]);
    out.push_back(cu + cd <= 0 ? 50.0 : std::clamp(cu * 100.0 / (cu + cd), 0.0, 100.0));
  }
  return out;
}

// The momentum is taken over m bars. k counts these changes: the first n are averaged and later
// ones use Wilder smoothing. The first value sits at index m+n-1.
Series reference_rmi(const std::vector<double>& x, size_t n, size_t m) {
  Series out;
  const double nd = static_cast<double>(n);
  double u = 0.0, d = 0.0;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i < m) {
      out.push_back(std::nullopt);
      continue;
    }
    const double c = x[i] - x[i - m];
    const double up = c > 0 ? c : 0.0, down = c < 0 ? -c : 0.0;
    const size_t k = i - m + 1;  // changes so far
    if (k <= n) {
      u += up, d += down;
      if (k < n) {
        out.push_back(std::nullopt);
        continue;
      }
      u /= nd, d /= nd;
    } else {
      u = (up + u * (nd - 1)) / nd;
      d = (down + d * (nd - 1)) / nd;
    }
    out.push_back(u + d == 0.0 ? 50.0 : 100.0 * u / (u + d));
  }
  return out;
}

// The stochastic is taken over the last k RSI values. The first value sits at index r+k-1, and a
// window with hi equal to lo gives 50.
Series reference_stoch_rsi(const std::vector<double>& x, size_t r, size_t k) {
  const Series rsi = reference_rsi(x, r);
  const std::vector<double> v = present(rsi);
  Series out(std::min(x.size(), r + k - 1), std::nullopt);
  for (size_t i = k - 1; i < v.size(); ++i) {
    const double hi = range_max(v, i + 1 - k, i), lo = range_min(v, i + 1 - k, i);
    out.push_back(hi - lo == 0.0 ? 50.0 : (v[i] - lo) * 100.0 / (hi - lo));
  }
  return out;
}

// The value averages three parts: the RSI of the closes, the RSI of the streak length, and the
// percent rank of the latest return.
Series reference_connors(const std::vector<double>& x, size_t r, size_t s, size_t k) {
  const Series close_rsi = reference_rsi(x, r);
  std::vector<double> streaks;
  double streak = 0.0;
  for (size_t i = 1; i < x.size(); ++i) {
    // A streak counts consecutive rises up or falls down and resets to 0 on an equal close. The
    // closes 1, 2, 3, 2 give 1, 2, -1.
    streak = x[i] > x[i - 1] ? std::max(streak, 0.0) + 1 : x[i] < x[i - 1] ? std::min(streak, 0.0) - 1 : 0.0;
    streaks.push_back(streak);
  }
  // streaks[j] belongs to close j+1, so close i reads streak_rsi[i-1].
  const Series streak_rsi = reference_rsi(streaks, s);
  std::vector<double> returns;
  Series out{std::nullopt};
  for (size_t i = 1; i < x.size(); ++i) {
    // A zero previous close gives no return, so the rank window keeps the last k valid returns.
    if (x[i - 1] != 0.0) returns.push_back((x[i] - x[i - 1]) / x[i - 1]);
    if (!close_rsi[i] || !streak_rsi[i - 1] || returns.size() < k) {
      out.push_back(std::nullopt);
      continue;
    }
    size_t below = 0;
    // The latest return is counted against itself but is never below itself, so the rank tops out
    // at (k−1)·100/k.
    for (size_t j = returns.size() - k; j < returns.size(); ++j) below += returns[j] < returns.back();
    const double rank = static_cast<double>(below) * 100.0 / static_cast<double>(k);
    out.push_back((*close_rsi[i] + *streak_rsi[i - 1] + rank) / 3.0);
  }
  return out;
}

TEST(RsiFamily, VariantsMatchTheirRecomputations) {
  std::vector<double> x = random_closes(1500, 11);
  // Repeated closes give zero changes, equal streaks and tied returns.
  for (size_t i = 40; i < x.size(); i += 37) x[i] = x[i - 1];
  for (size_t n : {1, 2, 9, 14}) {
    SCOPED_TRACE(n);
    const double nd = static_cast<double>(n);
    expect_series_near(run_closes(*make("Rsx", {nd}), x), reference_rsx(x, n), 0.0);
    // AdaptiveRsi alone is allowed a rounding tolerance.
    expect_series_near(run_closes(*make("AdaptiveRsi", {nd}), x), reference_adaptive_rsi(x, n), 1e-9);
    expect_series_near(run_closes(*make("Rmi", {nd, 3}), x), reference_rmi(x, n, 3), 0.0);
    // Each parameter is swept in turn while the other stays fixed.
    expect_series_near(run_closes(*make("Rmi", {5, nd}), x), reference_rmi(x, 5, n), 0.0);
    expect_series_near(run_closes(*make("StochRsi", {nd, 5}), x), reference_stoch_rsi(x, n, 5), 0.0);
    expect_series_near(run_closes(*make("StochRsi", {14, nd}), x), reference_stoch_rsi(x, 14, n), 0.0);
    expect_series_near(run_closes(*make("ConnorsRsi", {nd, 2, 20}), x),
                       reference_connors(x, n, 2, 20), 0.0);
    expect_series_near(run_closes(*make("ConnorsRsi", {3, nd, 2}), x),
                       reference_connors(x, 3, n, 2), 0.0);
    Series fisher;
    for (const auto& v : reference_rsi(x, n)) {
      if (!v) fisher.push_back(std::nullopt);
      else {
        // RSI is mapped to [-1, 1] and limited to ±0.999, then atanh is taken as
        // 0.5·log((1+f)/(1−f)).
        const double f = std::clamp((*v - 50.0) / 50.0, -0.999, 0.999);
        fisher.push_back(0.5 * std::log((1 + f) / (1 - f)));
      }
    }
    expect_series_near(run_closes(*make("FisherRsi", {nd}), x), fisher, 0.0);
  }
  // The sweep includes the end values 0 and 1 of gamma.
  for (double g : {0.0, 0.2, 0.5, 0.8, 1.0}) {
    expect_series_near(run_closes(*make("LaguerreRsi", {g}), x), reference_laguerre(x, g), 0.0);
  }
}

TEST(RsiFamily, SmallCases) {
  // Anchored: totals since the first close, no smoothing.
  EXPECT_EQ(run_closes(*make("AnchoredRsi", {}), {5, 5, 7, 6, 9}),
            (Series{{}, 50.0, 100.0, 100.0 - 100.0 / (2.0 / 1.0 + 1.0), 100.0 - 100.0 / (5.0 + 1.0)}));
  EXPECT_EQ(run_closes(*make("AnchoredRsi", {}), {5, 4}), (Series{{}, 0.0}));
  // Flat closes: neither smoothed form moves off 50; Fisher of 50 is 0.
  EXPECT_EQ(run_closes(*make("Rsx", {3}), {2, 2, 2, 2, 2}), (Series{{}, {}, {}, 50.0, 50.0}));
  EXPECT_EQ(run_closes(*make("AdaptiveRsi", {2}), {2, 2, 2, 2}), (Series{{}, {}, 50.0, 50.0}));
  EXPECT_EQ(run_closes(*make("FisherRsi", {2}), {2, 2, 2}), (Series{{}, {}, 0.0}));
  // Two RSI values of 100 make hi equal lo, which gives 50.
  EXPECT_EQ(run_closes(*make("StochRsi", {2, 2}), {1, 2, 3, 4}), (Series{{}, {}, {}, 50.0}));
  // The 2-bar changes 0 and 0 give 50. Then 3 − 1 = 2 gives u = (2 + 0) / 2 = 1 against d = 0,
  // which gives 100.
  EXPECT_EQ(run_closes(*make("Rmi", {2, 2}), {1, 1, 1, 1, 3}), (Series{{}, {}, {}, 50.0, 100.0}));
  // The Fisher input is limited to ±0.999: a pure rise gives atanh(0.999).
  EXPECT_EQ(*run_closes(*make("FisherRsi", {2}), {1, 2, 3}).back(), 0.5 * std::log(1.999 / (1 - 0.999)));
  // Laguerre: 50 on the first close; gamma 0 makes each stage the previous
  // value of the one before it.
  EXPECT_EQ(run_closes(*make("LaguerreRsi", {0}), {1, 2, 1}), (Series{50.0, 100.0, 50.0}));
}

TEST(RsiFamily, ConnorsRankSkipsReturnsFromAZeroClose) {
  // From a zero close no return is taken: the window keeps its last returns.
  const std::vector<double> x = {1, 2, 0, 3, 2, 4, 5, 0, 1, 2, 3, 1};
  // The zeros at indices 2 and 7 drop the returns of closes 3 and 8.
  expect_series_near(run_closes(*make("ConnorsRsi", {2, 2, 3}), x), reference_connors(x, 2, 2, 3), 0.0);
  // With k = 100, the rank needs 100 returns and so 101 closes.
  EXPECT_EQ(make("ConnorsRsi", {3, 2, 100})->warmup_period(), 101u);
  // A streak RSI of 20 first has a value at streak 20, which belongs to close index 21, the 22nd
  // bar.
  EXPECT_EQ(make("ConnorsRsi", {3, 20, 10})->warmup_period(), 22u);
}

}  // namespace
}  // namespace ostrel::testing
