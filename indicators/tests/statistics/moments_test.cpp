// Dispersion and shape over a trailing window: StdDev, Variance, ZScore,
// CoefficientOfVariation, Skewness, Kurtosis and JarqueBera against two-pass
// recomputations, and the flat-window answers.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "statistics/statistics_testing.hpp"

namespace ostrel::testing {
namespace {

struct CentralMoments {
  double mean, m2, m3, m4;
};

CentralMoments central_moments(const std::vector<double>& w) {
  const double n = static_cast<double>(w.size());
  double mean = 0.0;
  for (double v : w) mean += v;
  mean /= n;
  CentralMoments c{mean, 0.0, 0.0, 0.0};
  for (double v : w) {
    const double d = v - mean;
    c.m2 += d * d / n;
    c.m3 += d * d * d / n;
    c.m4 += d * d * d * d / n;
  }
  return c;
}

TEST(Moments, MatchTwoPassRecomputations) {
  const std::vector<double> x = random_closes(400, 21);
  const struct {
    const char* type;
    size_t n;
    std::function<double(const std::vector<double>&)> f;
  } cases[] = {
      {"StdDev", 7, [](const auto& w) { return std::sqrt(central_moments(w).m2); }},
      {"Variance", 12, [](const auto& w) { return central_moments(w).m2; }},
      {"ZScore", 9,
       [](const auto& w) {
         const CentralMoments c = central_moments(w);
         return (w.back() - c.mean) / std::sqrt(c.m2);
       }},
      {"CoefficientOfVariation", 10,
       [](const auto& w) {
         const CentralMoments c = central_moments(w);
         return std::sqrt(c.m2) / c.mean;
       }},
      {"Skewness", 11,
       [](const auto& w) {
         const CentralMoments c = central_moments(w);
         return c.m3 / std::pow(c.m2, 1.5);
       }},
      {"Kurtosis", 13,
       [](const auto& w) {
         const CentralMoments c = central_moments(w);
         return c.m4 / (c.m2 * c.m2) - 3.0;
       }},
      {"JarqueBera", 15,
       [](const auto& w) {
         const CentralMoments c = central_moments(w);
         const double s = c.m3 / std::pow(c.m2, 1.5), k = c.m4 / (c.m2 * c.m2) - 3.0;
         return static_cast<double>(w.size()) / 6.0 * (s * s + k * k / 4.0);
       }},
  };
  for (const auto& c : cases) {
    auto ind = make(c.type, {static_cast<double>(c.n)});
    ASSERT_TRUE(ind);
    SCOPED_TRACE(c.type);
    expect_series_near(run_closes(*ind, x), over_windows(x, c.n, c.f), 1e-7);
  }
}

TEST(Moments, FlatWindowsAnswerTheirFallbacksExactly) {
  // A series that moves and then stays flat for a whole window: the moving
  // values leave rounding residue in running sums, which must not leak out.
  std::vector<double> x = random_closes(45, 4);
  x.insert(x.end(), 20, 97.3);
  const struct {
    const char* type;
    double flat;
  } cases[] = {
      {"StdDev", 0.0},
      {"Variance", 0.0},
      {"ZScore", 0.0},
      {"Skewness", 0.0},
      {"Kurtosis", 0.0},
      {"JarqueBera", 0.0},
      {"CoefficientOfVariation", 0.0},
  };
  for (const auto& c : cases) {
    for (double n : {4.0, 9.0}) {
      auto ind = make(c.type, {n});
      ASSERT_TRUE(ind);
      const Series out = run_closes(*ind, x);
      EXPECT_EQ(out.back(), c.flat) << c.type << " " << n << " " << *out.back();
    }
  }
  // The coefficient of variation of a flat window is 0 because σ is; a zero
  // mean answers 0 too.
  auto cv = make("CoefficientOfVariation", {4});
  EXPECT_EQ(run_closes(*cv, {-1, 1, -1, 1, 3}),
            (Series{std::nullopt, std::nullopt, std::nullopt, 0, std::sqrt(2.0)}));
}

TEST(Moments, SmallExamples) {
  auto sd1 = make("StdDev", {1});
  EXPECT_EQ(run_closes(*sd1, {3, 8, -2}), (Series{0, 0, 0}));
  auto z = make("ZScore", {4});
  // Window 2, 4, 4, 6: mean 4, σ = sqrt(2); the close 6 is sqrt(2) σ above.
  EXPECT_DOUBLE_EQ(*run_closes(*z, {2, 4, 4, 6}).back(), std::sqrt(2.0));
  auto skew = make("Skewness", {3});
  // 0, 0, 3: mean 1, m2 = 2, m3 = 2: skewness 2/(2 sqrt 2).
  EXPECT_DOUBLE_EQ(*run_closes(*skew, {0, 0, 3}).back(), 1.0 / std::sqrt(2.0));
}

}  // namespace
}  // namespace ostrel::testing
