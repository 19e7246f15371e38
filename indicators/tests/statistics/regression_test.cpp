// Least squares against bar position: the running-sum members against a
// direct fit, the recomputed members (StandardError, DetrendedStdDev,
// TrendLabel) in their stated order of operations, and the flat answers.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "statistics/statistics_testing.hpp"

namespace ostrel::testing {
namespace {

// Slope, intercept and R² of the least-squares line through a window.
struct Fit {
  double slope, intercept, r2;
};

// Fits against bar position 0 … n − 1, oldest first, using centred sums in long double. The
// intercept is the line's value at the oldest bar, and R² falls back to 1 when the window is flat
// (syy = 0). For 1, 3, 5, 7: mean 4, x̄ = 1.5, sxx = 5, sxy = 10, slope 2, intercept 1.
Fit direct_fit(const std::vector<double>& w) {
  const size_t n = w.size();
  long double my = 0.0L;
  for (double v : w) my += v;
  my /= n;
  const long double mx = (n - 1) / 2.0L;
  long double sxy = 0.0L, sxx = 0.0L, syy = 0.0L;
  for (size_t k = 0; k < n; ++k) {
    sxy += (k - mx) * (w[k] - my);
    sxx += (k - mx) * (k - mx);
    syy += (w[k] - my) * (w[k] - my);
  }
  const long double b = sxy / sxx;
  return {static_cast<double>(b), static_cast<double>(my - b * mx),
          static_cast<double>(syy > 0 ? b * b * sxx / syy : 1.0L)};
}

// Residual sum and covariation as stated: values from the oldest, x̄ = (n - 1)/2,
// slope over D/n with D computed in double.
struct Detrended {
  double sxy, residuals;
};

// Subtracts the oldest value from every entry before averaging and takes the slope as sxy over
// (n·Σk² − (Σk)²)/n. It then sums squared distances from that line. For n = 4 the divisor is (4·14
// − 36)/4 = 5, the same sxx that direct_fit builds.
Detrended detrended(const std::vector<double>& w) {
  const double n = static_cast<double>(w.size());
  const double base = w.front(), xm = (n - 1.0) / 2.0;
  double sum = -0.0;
  for (double v : w) sum += v - base;
  const double ym = sum / n;
  double sxy = 0.0;
  for (size_t k = 0; k < w.size(); ++k) sxy += (k - xm) * ((w[k] - base) - ym);
  // Σk over positions 0 … n − 1.
  const double sx = n * (n - 1.0) / 2.0;
  const double slope = sxy / (((n - 1.0) * n * (2.0 * n - 1.0) / 6.0 * n - sx * sx) / n);
  double res = 0.0;
  for (size_t k = 0; k < w.size(); ++k) {
    const double r = (w[k] - base) - ym - slope * (k - xm);
    res += r * r;
  }
  return {sxy, res};
}

// Tolerance 1e-8 leaves room for the long-double reference summing in a different order from the
// indicator.
TEST(Regression, MatchDirectFits) {
  const std::vector<double> x = random_closes(300, 13);
  const struct {
    const char* type;
    size_t n;
    std::function<double(const std::vector<double>&)> f;
  } cases[] = {
      {"LinRegSlope", 9, [](const auto& w) { return direct_fit(w).slope; }},
      {"LinRegIntercept", 10, [](const auto& w) { return direct_fit(w).intercept; }},
      {"LinRegAngle", 8,
       [](const auto& w) { return std::atan(direct_fit(w).slope) * 180.0 / M_PI; }},
      {"LinearRegression", 14,
       [](const auto& w) {
         const Fit f = direct_fit(w);
         // LinearRegression is the line at the newest bar, x = n − 1. Tsf below extends it one bar
         // further, to x = n.
         return f.intercept + f.slope * (w.size() - 1.0);
       }},
      {"Tsf", 6,
       [](const auto& w) {
         const Fit f = direct_fit(w);
         return f.intercept + f.slope * static_cast<double>(w.size());
       }},
      {"TsfOscillator", 7,
       [](const auto& w) {
         const Fit f = direct_fit(w);
         const double tsf = f.intercept + f.slope * static_cast<double>(w.size());
         // Percent distance of the close from the forecast for the same bar.
         return 100.0 * (w.back() - tsf) / w.back();
       }},
      {"RSquared", 11, [](const auto& w) { return direct_fit(w).r2; }},
  };
  for (const auto& c : cases) {
    auto ind = make(c.type, {static_cast<double>(c.n)});
    ASSERT_TRUE(ind);
    SCOPED_TRACE(c.type);
    expect_series_near(run_closes(*ind, x), over_windows(x, c.n, c.f), 1e-8);
  }
}

// Compared with tolerance 0.0: the reference follows the same order of operations, so every bit
// must match.
TEST(Regression, RecomputedMembersFollowTheirStatedOrder) {
  const std::vector<double> x = random_closes(200, 17);
  const struct {
    const char* type;
    size_t n;
    std::function<double(const std::vector<double>&)> f;
  } cases[] = {
      {"StandardError", 9,
       [](const auto& w) { return std::sqrt(detrended(w).residuals / (w.size() - 2.0)); }},
      {"DetrendedStdDev", 12,
       [](const auto& w) { return std::sqrt(detrended(w).residuals / w.size()); }},
      {"TrendLabel", 5,
       [](const auto& w) {
         const double s = detrended(w).sxy;
         // Only the sign of the covariation is used; an exactly zero sum gives 0.
         return s > 0 ? 1.0 : (s < 0 ? -1.0 : 0.0);
       }},
  };
  for (const auto& c : cases) {
    auto ind = make(c.type, {static_cast<double>(c.n)});
    ASSERT_TRUE(ind);
    SCOPED_TRACE(c.type);
    expect_series_near(run_closes(*ind, x), over_windows(x, c.n, c.f), 0.0);
  }
  // And they are the fit they claim: a straight line has no residual.
  auto se = make("StandardError", {4});
  auto label = make("TrendLabel", {4});
  EXPECT_EQ(run_closes(*se, {1, 3, 5, 7}).back(), 0.0);
  // Length 4: the windows 7, 5, 3, 1 and 5, 3, 1, 1 and 3, 1, 1, 1 fall, so each gives −1. The
  // all-ones window has zero covariation and gives 0.
  EXPECT_EQ(run_closes(*label, {7, 5, 3, 1, 1, 1, 1}),
            (Series{std::nullopt, std::nullopt, std::nullopt, -1, -1, -1, 0}));
}

TEST(Regression, WindowsThatTurnFlatAnswerExactly) {
  std::vector<double> x = random_closes(47, 6);
  // Twelve copies of 88.25 make the last window flat for both lengths tried, 3 and 10, and each
  // flat answer must come out exactly.
  x.insert(x.end(), 12, 88.25);
  const struct {
    const char* type;
    double flat;
  } cases[] = {
      {"LinRegSlope", 0.0},        {"LinRegAngle", 0.0},   {"LinRegIntercept", 88.25},
      {"LinearRegression", 88.25}, {"Tsf", 88.25},         {"TsfOscillator", 0.0},
      {"RSquared", 1.0},           {"StandardError", 0.0}, {"DetrendedStdDev", 0.0},
      {"TrendLabel", 0.0},
  };
  for (const auto& c : cases) {
    for (double n : {3.0, 10.0}) {
      auto ind = make(c.type, {n});
      ASSERT_TRUE(ind);
      EXPECT_EQ(run_closes(*ind, x).back(), c.flat) << c.type << " " << n;
    }
  }
}

TEST(Regression, TsfOscillatorRepeatsItsAnswerOnAZeroClose) {
  // Closes 1, 2, 3 forecast 4: 100 (3 - 4)/3. A zero close enters the
  // forecast but repeats the last answer; none when there is no answer yet.
  auto osc = make("TsfOscillator", {3});
  // With length 3 the first answer comes at index 2, so index 1 has none.
  const Series out = run_closes(*osc, {0, 1, 2, 3, 0, 5});
  EXPECT_FALSE(out[1]);
  // 100·(2 − 3)/2 = −50.
  EXPECT_EQ(out[2], -50.0);  // 0, 1, 2 forecast 3
  EXPECT_EQ(out[3], 100.0 * (3.0 - 4.0) / 3.0);
  // The close at index 4 is zero, so the percentage has no divisor and the previous answer is
  // repeated.
  EXPECT_EQ(out[4], out[3]);
  auto tsf = make("Tsf", {3});
  // The Tsf window 3, 0, 5 still contains the zero close, so the zero did enter the forecast.
  const double forecast = *run_closes(*tsf, {0, 1, 2, 3, 0, 5}).back();  // over 3, 0, 5
  EXPECT_EQ(out[5], 100.0 * (5.0 - forecast) / 5.0);
  auto early = make("TsfOscillator", {2});
  // The first complete window ends in a zero close and there is no earlier answer to repeat, so
  // there is none.
  EXPECT_FALSE(run_closes(*early, {1, 0}).back());
}

}  // namespace
}  // namespace ostrel::testing
