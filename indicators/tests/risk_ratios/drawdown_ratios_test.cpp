// The drawdown ratios and measures (compounded returns and levels), KRatio and
// RecoveryFactor against plain recomputations, and small curves worked by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "indicator_testing.hpp"
#include "risk_ratios/risk_ratio_references.hpp"

namespace ostrel::testing {
namespace {

// Largest relative drop of the compounded curve below its running peak. The peak starts at the
// initial 1, so a loss on the first bar already counts: -0.5 gives a drawdown of 0.5.
double largest_compounded_drawdown(const Window& r) {
  double peak = 1.0, largest = 0.0;
  for (double e : compounded(r)) {
    peak = std::max(peak, e);
    largest = std::max(largest, (peak - e) / peak);
  }
  return largest;
}

// K-ratio regresses the cumulative return on the bar number 1..n and answers the slope over its
// standard error. The n - 2 degrees of freedom match the rule that KRatio needs a period of at
// least 3.
double reference_k_ratio(const Window& r) {
  const size_t count = r.size();
  const double n = static_cast<double>(count);
  std::vector<double> c;
  double running = 0.0;
  // c[0] = r[0], and each later c is the running sum of returns.
  for (double v : r) c.push_back(running = c.empty() ? v : running + v);
  // Equal returns make the cumulative line straight, so the answer is 0 outright rather than a
  // ratio of rounding residues.
  if (std::all_of(r.begin(), r.end(), [&](double v) { return v == r.front(); })) return 0.0;
  // The mean of 1..n is (n + 1)/2, for example 2 when n = 3.
  const double mean_i = (n + 1.0) / 2.0;
  const double mean_c = sum_of(c) / n;
  double sxy = 0.0, sxx = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double di = static_cast<double>(i + 1) - mean_i;
    sxy += di * (c[i] - mean_c);
    sxx += di * di;
  }
  // Least squares gives slope b = sxy/sxx and intercept a through the two means.
  const double b = sxy / sxx;
  const double a = mean_c - mean_i * b;
  double sse = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double e = c[i] - a - b * static_cast<double>(i + 1);
    sse += e * e;
  }
  // The standard error of the slope is sqrt(sse/(n - 2)/sxx); a perfect fit answers 0.
  return sse > 0.0 ? b / std::sqrt(sse / (n - 2.0) / sxx) : 0.0;
}

// Running peak from minus infinity; drawdowns only below a peak above 0.
std::vector<double> level_drawdowns(const Window& x) {
  // The peak starts at minus infinity, so the first level becomes the first peak. A peak of 0 or
  // below never becomes a divisor.
  std::vector<double> d;
  double peak = -kInfinity;
  for (double v : x) {
    peak = std::max(peak, v);
    d.push_back(peak > 0.0 ? (peak - v) / peak : 0.0);
  }
  return d;
}

// Holds one indicator type with its window reference and tolerance, where 0 means bit for bit.
struct CurveCase {
  std::string type;
  std::function<double(const Window&)> reference;
  double tolerance;
};

TEST(DrawdownRatios, CompoundedCurveRatiosMatchPlainRecomputations) {
  const std::vector<double> r = random_returns(1200);
  const CurveCase cases[] = {
      {"CalmarRatio",
       [](const Window& w) {
         // Calmar is the mean return over the largest compounded drawdown, and 0 when there is
         // none.
         const double dd = largest_compounded_drawdown(w);
         return dd == 0.0 ? 0.0 : mean_of(w) / dd;
       },
       1e-9},
      {"SterlingRatio",
       [](const Window& w) {
         // Sterling averages the episode depths of the curve, with the running peak starting at 1.
         const std::vector<double> depths = episode_depths(compounded(w), 1.0);
         if (depths.empty()) return 0.0;
         const double average = sum_of(depths) / static_cast<double>(depths.size());
         return average == 0.0 ? 0.0 : mean_of(w) / average;
       },
       0.0},
      {"BurkeRatio",
       [](const Window& w) {
         double s = 0.0;
         // Burke divides by the square root of the summed squared episode depths.
         for (double d : episode_depths(compounded(w), 1.0)) s += d * d;
         return s > 0.0 ? mean_of(w) / std::sqrt(s) : 0.0;
       },
       0.0},
      {"MartinRatio",
       [](const Window& w) {
         // Martin divides by the root mean square of the per-bar percentage drawdowns, taken over
         // all n bars.
         double peak = 1.0, s = 0.0;
         for (double e : compounded(w)) {
           peak = std::max(peak, e);
           // The drawdown is in percent, so a drop of 0.5 contributes 50² = 2500.
           const double p = 100.0 * ((peak - e) / peak);
           s += p * p;
         }
         const double n = static_cast<double>(w.size());
         return s > 0.0 ? mean_of(w) / std::sqrt(s / n) : 0.0;
       },
       0.0},
      {"KRatio", reference_k_ratio, 0.0},
  };
  for (size_t n : {3, 8, 30}) {
    for (const CurveCase& c : cases) {
      SCOPED_TRACE(c.type + " over " + std::to_string(n));
      // The compounded ratios take only the period.
      expect_series_near(run_closes(*make(c.type, {static_cast<double>(n)}), r),
                         over_windows(r, n, c.reference), c.tolerance);
    }
  }
}

TEST(DrawdownRatios, LevelMeasuresMatchPlainRecomputations) {
  const CurveCase cases[] = {
      {"MaxDrawdown",
       [](const Window& x) {
         const std::vector<double> d = level_drawdowns(x);
         // This is the deepest per-bar drawdown of the window.
         return *std::max_element(d.begin(), d.end());
       },
       0.0},
      {"PainIndex",
       [](const Window& x) { return sum_of(level_drawdowns(x)) / static_cast<double>(x.size()); },
       0.0},
      {"AverageDrawdown",
       [](const Window& x) {
         // AverageDrawdown counts episodes from the first level as peak. episode_depths leaves out
         // episodes whose peak is not above 0.
         const std::vector<double> depths = episode_depths(x, -kInfinity);
         return depths.empty() ? 0.0 : sum_of(depths) / static_cast<double>(depths.size());
       },
       0.0},
  };
  // levels_around_zero crosses 0, which exercises the rule that only peaks above 0 count.
  for (const std::vector<double>& x : {random_closes(800), levels_around_zero(800)}) {
    // n = 1 makes every window one level, so every drawdown is 0.
    for (size_t n : {1, 4, 25}) {
      for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.type + " over " + std::to_string(n));
        expect_series_near(run_closes(*make(c.type, {static_cast<double>(n)}), x),
                           over_windows(x, n, c.reference), c.tolerance);
      }
    }
  }
}

// UlcerIndex is checked in two stages. Each h_j needs n levels, and each answer needs n values of
// h, so the first answer comes at j = 2n - 2: j = 4 for n = 3, and bar 9 for the warm-up of 5.
TEST(DrawdownRatios, UlcerIndexMatchesItsDefinition) {
  for (const std::vector<double>& x : {random_closes(600), levels_around_zero(600)}) {
    for (size_t n : {1, 3, 14}) {
      SCOPED_TRACE(n);
      // h_j over the maximum of the n levels up to j, from the n-th level on.
      std::vector<double> h(x.size(), NAN);
      for (size_t j = n - 1; j < x.size(); ++j) {
        const double m = *std::max_element(x.begin() + static_cast<std::ptrdiff_t>(j + 1 - n),
                                           x.begin() + static_cast<std::ptrdiff_t>(j + 1));
        // A window maximum of 0 gives h = 0 instead of dividing by it.
        h[j] = m == 0.0 ? 0.0 : std::pow(100.0 * (x[j] - m) / m, 2);
      }
      Series expected;
      for (size_t j = 0; j < x.size(); ++j) {
        // j + 2 < 2n is the same as j < 2n - 2, which is before the first full window of h.
        if (j + 2 < 2 * n) {
          expected.push_back(std::nullopt);
          continue;
        }
        double s = 0.0;
        // Here k ≥ n - 1, so every h it sums is defined.
        for (size_t k = j + 1 - n; k <= j; ++k) s += h[k];
        expected.push_back(std::sqrt(s / static_cast<double>(n)));
      }
      expect_series_near(run_closes(*make("UlcerIndex", {static_cast<double>(n)}), x), expected,
                         1e-9);
    }
  }
}

// RecoveryFactor has no period. It divides the return since the first level, x/x0 - 1, by the
// largest drawdown seen so far, and answers 0 until the first drawdown.
TEST(DrawdownRatios, RecoveryFactorOverTheWholeRun) {
  for (const std::vector<double>& x : {random_closes(500), levels_around_zero(500)}) {
    Series expected;
    double peak = x[0], largest = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
      if (i > 0) {
        // The drawdown counts only while the peak is above 0, and the peak is raised after the
        // check.
        if (peak > 0.0) largest = std::max(largest, (peak - x[i]) / peak);
        peak = std::max(peak, x[i]);
      }
      expected.push_back(largest == 0.0 ? 0.0 : (x[i] / x[0] - 1.0) / largest);
    }
    expect_series_near(run_closes(*make("RecoveryFactor", {}), x), expected, 0.0);
  }
  // No answer while the first level is 0; 0 until the first drawdown.
  EXPECT_EQ(run_closes(*make("RecoveryFactor", {}), {0, 5, 3, 6}), (Series{{}, {}, {}, {}}));
  // The peak reaches 12, and 9 gives a drawdown of 0.25. Bar 3 then answers (0.9 - 1)/0.25 = -0.4
  // and bar 4 answers 0.5/0.25 = 2.
  EXPECT_EQ(run_closes(*make("RecoveryFactor", {}), {10, 12, 12, 9, 15}),
            (Series{0.0, 0.0, 0.0, (9.0 / 10 - 1) / 0.25, (15.0 / 10 - 1) / 0.25}));
}

TEST(DrawdownRatios, CurvesWorkedByHand) {
  // Returns -0.5, 0.2, 1 compound to 0.5, 0.6, 1.2: one episode from the start
  // value 1 down to 0.5, closed at 1.2; drawdowns 0.5, 0.4, 0.
  const std::vector<double> r = {-0.5, 0.2, 1.0};
  // The mean return is 0.7/3.
  const double mean = (-0.5 + 0.2 + 1.0) / 3;
  // The largest compounded drawdown is 0.5.
  EXPECT_NEAR(*run_closes(*make("CalmarRatio", {3}), r).back(), mean / 0.5, 1e-15);
  // There is a single episode of depth 0.5.
  EXPECT_NEAR(*run_closes(*make("SterlingRatio", {3}), r).back(), mean / 0.5, 1e-15);
  // sqrt(0.5²) is again 0.5.
  EXPECT_NEAR(*run_closes(*make("BurkeRatio", {3}), r).back(), mean / 0.5, 1e-15);
  // The percentage drawdowns 50, 40 and 0 square to 2500 + 1600 + 0 = 4100, which is averaged over
  // 3 bars.
  EXPECT_NEAR(*run_closes(*make("MartinRatio", {3}), r).back(), mean / std::sqrt(4100.0 / 3),
              1e-15);
  // Two episodes from 1: down to 0.5 and back to 1, then down to 0.5 again, open.
  const std::vector<double> twice = {-0.5, 1.0, -0.5, 0.5};
  // The curve 0.5, 1, 0.5, 0.75 closes a 0.5 episode on reaching 1 again and opens a second one
  // with trough 0.5. The mean return is 0.5/4 = 0.125.
  EXPECT_NEAR(*run_closes(*make("SterlingRatio", {4}), twice).back(), 0.125 / 0.5, 1e-15);
  // sqrt(0.25 + 0.25) = sqrt(0.5).
  EXPECT_NEAR(*run_closes(*make("BurkeRatio", {4}), twice).back(), 0.125 / std::sqrt(0.5), 1e-15);
  // A rising curve has no drawdown.
  for (const char* type : {"CalmarRatio", "SterlingRatio", "BurkeRatio", "MartinRatio"}) {
    // The curve 1.01, 1.01, 1.0302 never goes below its peak; a value equal to the peak opens no
    // episode.
    EXPECT_EQ(*run_closes(*make(type, {3}), {0.01, 0.0, 0.02}).back(), 0.0) << type;
  }

  // Levels: episodes 10 -> 8 (0.2), 12 -> 6 (0.5) and 12 -> 11, still open.
  const std::vector<double> levels = {10, 8, 9, 10, 12, 6, 12, 11};
  // 12 is not above the earlier peak 12 before the drop to 11, and that last episode stays open
  // with depth 1/12.
  EXPECT_NEAR(*run_closes(*make("AverageDrawdown", {8}), levels).back(),
              (0.2 + 0.5 + 1.0 / 12) / 3, 1e-15);
  // (12 - 6)/12 = 0.5.
  EXPECT_EQ(*run_closes(*make("MaxDrawdown", {8}), levels).back(), 0.5);
  // The per-bar drawdowns 0, 0.2, 0 and 0.25 sum to 0.45.
  EXPECT_NEAR(*run_closes(*make("PainIndex", {4}), {10, 8, 12, 9}).back(), (0.2 + 0.25) / 4,
              1e-15);
  // Peaks not above 0 measure nothing.
  for (const char* type : {"MaxDrawdown", "AverageDrawdown", "PainIndex"}) {
    // Every peak here is negative.
    EXPECT_EQ(*run_closes(*make(type, {3}), {-5, -10, -3}).back(), 0.0) << type;
    // The only peak is 0.
    EXPECT_EQ(*run_closes(*make(type, {3}), {0, -1, -2}).back(), 0.0) << type;
    // A rising series never falls below its peak.
    EXPECT_EQ(*run_closes(*make(type, {3}), {1, 2, 3}).back(), 0.0) << type;
  }

  // Ulcer index of 3: h from the third level on, first answer on the fifth.
  const Series ulcer = run_closes(*make("UlcerIndex", {3}), {10, 12, 9, 11, 12, 6});
  // j = 3 is below 2·3 - 2.
  EXPECT_FALSE(ulcer[3]);
  ASSERT_TRUE(ulcer[4]);
  EXPECT_NEAR(*ulcer[4], std::sqrt((625.0 + 10000.0 / 144 + 0.0) / 3), 1e-12);
}

}  // namespace
}  // namespace ostrel::testing
