// The mean-reversion diagnostics of the spread x − y against their
// definitions recomputed over each window, and their fixed answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <functional>
#include <vector>

#include "pair_models/pair_models_testing.hpp"

namespace ostrel::testing::pair_models {
namespace {

using SpreadFn = std::function<double(const std::vector<double>&)>;

// Population covariance and variance of (s_(t−1), b_t) over the n − 1 pairs.
struct Lag {
  // Holds the slope numerator and denominator of b_t on s_(t−1), both divided by n − 1.
  double cov, var;
};
// b_t is the change s_t − s_(t−1) when changes is set and the level s_t otherwise.
Lag lag_regression(const std::vector<double>& s, bool changes) {
  std::vector<double> a, b;
  for (size_t t = 1; t < s.size(); ++t) {
    a.push_back(s[t - 1]);
    b.push_back(changes ? s[t] - s[t - 1] : s[t]);
  }
  const double m = static_cast<double>(a.size());
  double sa = -0.0, sb = -0.0;
  for (size_t i = 0; i < a.size(); ++i) sa += a[i], sb += b[i];
  const double ma = sa / m, mb = sb / m;
  double saa = 0.0, sab = 0.0;
  for (size_t i = 0; i < a.size(); ++i) {
    saa += (a[i] - ma) * (a[i] - ma);
    sab += (a[i] - ma) * (b[i] - mb);
  }
  return {sab / m, saa / m};
}

// This is the slope of Δs on s_(t−1). A zero variance or a slope ≥ 0 (no reversion) answers 0.
// Otherwise the answer is −ln 2 / slope. For example, a halving spread gives slope −0.5 and ln 2 /
// 0.5.
double half_life(const std::vector<double>& s) {
  const Lag l = lag_regression(s, true);
  if (!(l.var > 0.0)) return 0.0;
  const double b = l.cov / l.var;
  return b >= 0.0 ? 0.0 : -std::log(2.0) / b;
}

// This is the slope of s_t on s_(t−1), and 0 when the lagged spread is constant.
double ar1(const std::vector<double>& s) {
  const Lag l = lag_regression(s, false);
  return l.var > 0.0 ? l.cov / l.var : 0.0;
}

double hurst(const std::vector<double>& s) {
  std::vector<double> u, v;
  // Offsets j run from 1 to n/4, so a window of 8 uses j = 1 and 2. Only positive mean squared
  // differences enter the log-log fit.
  for (size_t j = 1; j <= s.size() / 4; ++j) {
    double sum = 0.0;
    for (size_t t = 0; t + j < s.size(); ++t) sum += (s[t + j] - s[t]) * (s[t + j] - s[t]);
    const double msd = sum / static_cast<double>(s.size() - j);
    if (msd > 0.0) {
      u.push_back(std::log(static_cast<double>(j)));
      v.push_back(std::log(msd));
    }
  }
  // With fewer than two usable offsets, such as a constant spread, the answer is 0.5. Otherwise it
  // is half the log-log slope, clamped to [0, 1].
  if (u.size() < 2) return 0.5;
  double su = -0.0, sv = -0.0;
  for (size_t i = 0; i < u.size(); ++i) su += u[i], sv += v[i];
  const double mu = su / u.size(), mv = sv / v.size();
  double suu = 0.0, suv = 0.0;
  for (size_t i = 0; i < u.size(); ++i) {
    suu += (u[i] - mu) * (u[i] - mu);
    suv += (u[i] - mu) * (v[i] - mv);
  }
  return std::clamp(suv / suu / 2.0, 0.0, 1.0);
}

SpreadFn variance_ratio(size_t q) {
  return [q](const std::vector<double>& s) {
    const size_t n = s.size();
    std::vector<double> d;
    for (size_t t = 1; t < n; ++t) d.push_back(s[t] - s[t - 1]);
    double sum = -0.0;
    for (double v : d) sum += v;
    const double mu = sum / d.size();
    double s1 = 0.0;
    for (double v : d) s1 += (v - mu) * (v - mu);
    // The one-step variance divides by the n − 1 changes. The q-step sums are centred on q·mu, and
    // they divide by their n − q overlapping count.
    const double var1 = s1 / (n - 1);
    // A spread with constant changes (trend or flat) has no one-step variance and answers 1.
    if (!(var1 > 0.0)) return 1.0;
    double sq = 0.0;
    for (size_t t = 0; t + q < n; ++t) {
      const double r = (s[t + q] - s[t]) - static_cast<double>(q) * mu;
      sq += r * r;
    }
    return (sq / (n - q)) / (static_cast<double>(q) * var1);
  };
}

TEST(SpreadDiagnostics, MatchTheirDefinitions) {
  const PairSeries p = random_pairs(300, 5);
  const struct {
    const char* type;
    std::vector<double> params;
    SpreadFn f;
  } cases[] = {
      {"OuHalfLife", {20}, half_life},
      {"OuHalfLife", {3}, half_life},
      {"SpreadAr1Coefficient", {15}, ar1},
      {"SpreadHurst", {40}, hurst},
      {"SpreadHurst", {8}, hurst},
      {"VarianceRatio", {30, 4}, variance_ratio(4)},
      {"VarianceRatio", {7, 5}, variance_ratio(5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    auto ind = make(c.type, c.params);
    ASSERT_TRUE(ind);
    const Series expected = over_pair_windows(
        p, static_cast<size_t>(c.params[0]), [&](const auto& wx, const auto& wy) {
          std::vector<double> s;
          for (size_t i = 0; i < wx.size(); ++i) s.push_back(wx[i] - wy[i]);
          return c.f(s);
        });
    const Series actual = run_pairs(*ind, p.x, p.y);
    // A tolerance of 0 demands bit-for-bit agreement with the recomputation.
    expect_series_near(actual, expected, 0.0);
    // The random spread reverts: a positive half-life somewhere.
    if (std::string(c.type) == "OuHalfLife") {
      const std::vector<double> v = values(actual);
      // The first 25 bars are skipped; they cover the 20-bar warm-up, where the longer window has
      // no value.
      EXPECT_GT(*std::max_element(v.begin() + 25, v.end()), 0.0);
    }
  }
}

// The last answer of a type over the spreads s (reference 0, so x = s).
double last_on_spread(const char* type, std::vector<double> params, const std::vector<double>& s) {
  auto ind = make(type, params);
  std::optional<double> last;
  for (double v : s) last = update_pair(*ind, v, 0.0);
  EXPECT_TRUE(last.has_value()) << type;
  return last.value_or(NAN);
}

TEST(SpreadDiagnostics, FixedAnswers) {
  std::vector<double> halving, constant, trending;
  for (int i = 0; i < 12; ++i) {
    // Powers of two halve exactly in double, so the slopes come out exactly −0.5 and 0.5.
    halving.push_back(std::ldexp(1.0, 20 - i));  // s_t = 0.5 s_(t−1)
    constant.push_back(7.25);
    trending.push_back(2.0 * i);
  }
  EXPECT_EQ(last_on_spread("OuHalfLife", {10}, halving), std::log(2.0) / 0.5);
  EXPECT_EQ(last_on_spread("OuHalfLife", {10}, trending), 0.0);
  EXPECT_EQ(last_on_spread("OuHalfLife", {10}, constant), 0.0);
  EXPECT_EQ(last_on_spread("SpreadAr1Coefficient", {10}, halving), 0.5);
  EXPECT_EQ(last_on_spread("SpreadAr1Coefficient", {10}, constant), 0.0);
  EXPECT_EQ(last_on_spread("SpreadHurst", {12}, constant), 0.5);
  EXPECT_EQ(last_on_spread("VarianceRatio", {10, 3}, trending), 1.0);
  EXPECT_EQ(last_on_spread("VarianceRatio", {10, 3}, constant), 1.0);
  // A spread that trends through x and y moving apart: the reference is
  // subtracted, so x = y + c is a constant spread whatever y does.
  auto ar = make("SpreadAr1Coefficient", {5});
  std::optional<double> v;
  // x − y stays 1.5 on every bar, so the lagged spread has no variance and the answer is 0.
  for (int i = 0; i < 8; ++i) v = update_pair(*ar, 50.0 + i * 3.0 + 1.5, 50.0 + i * 3.0);
  EXPECT_EQ(v, 0.0);
}

}  // namespace
}  // namespace ostrel::testing::pair_models
