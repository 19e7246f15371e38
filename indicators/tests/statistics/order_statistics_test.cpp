// Order statistics over a trailing window: MedianAbsoluteDeviation,
// RollingQuantile, RollingIqr, RollingPercentileRank and RollingMinMaxScaler
// against recomputations by sorting.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "statistics/statistics_testing.hpp"

namespace ostrel::testing {
namespace {

// Linear interpolation between order statistics at position h = q·(n − 1) in the sorted copy. For
// sorted 10, 20, 30, 40, 50 and q = 0.3, h = 1.2 and i = 1, so the answer is 20 + 0.2·10 = 22.
double sorted_quantile(std::vector<double> w, double q) {
  std::sort(w.begin(), w.end());
  const double h = q * static_cast<double>(w.size() - 1);
  const size_t i = static_cast<size_t>(std::floor(h));
  // When h reaches the last index (q = 1 gives h = n − 1), the largest value is returned directly,
  // so w[i + 1] is never read past the end.
  if (i >= w.size() - 1) return w.back();
  return w[i] + (h - std::floor(h)) * (w[i + 1] - w[i]);
}

// Returns the middle value for odd n and the mean of the two middles for even n: 1, 5, 3, 2 sorts
// to 1, 2, 3, 5 and gives 2.5.
double sorted_median(std::vector<double> w) {
  std::sort(w.begin(), w.end());
  const size_t n = w.size();
  return n % 2 == 1 ? w[n / 2] : (w[n / 2 - 1] + w[n / 2]) / 2.0;
}

TEST(OrderStatistics, MatchRecomputationsBySorting) {
  // Rounded closes repeat, so ties and equal deviations occur.
  std::vector<double> x = random_closes(300, 8);
  for (double& v : x) v = std::round(v * 2.0) / 2.0;
  // params[0] is the window length handed to over_windows. f recomputes the expected value from
  // each complete window, oldest first.
  const struct {
    const char* type;
    std::vector<double> params;
    std::function<double(const std::vector<double>&)> f;
  } cases[] = {
      {"MedianAbsoluteDeviation",
       {7},
       [](const auto& w) {
         // Median of absolute deviations from the window median. Lengths 7 and 10 take the odd and
         // even branches of sorted_median.
         const double m = sorted_median(w);
         std::vector<double> d;
         for (double v : w) d.push_back(std::fabs(v - m));
         return sorted_median(d);
       }},
      {"MedianAbsoluteDeviation",
       {10},
       [](const auto& w) {
         const double m = sorted_median(w);
         std::vector<double> d;
         for (double v : w) d.push_back(std::fabs(v - m));
         return sorted_median(d);
       }},
      {"RollingQuantile", {9, 0.3}, [](const auto& w) { return sorted_quantile(w, 0.3); }},
      {"RollingQuantile", {8, 0.5}, [](const auto& w) { return sorted_quantile(w, 0.5); }},
      {"RollingIqr",
       {11},
       [](const auto& w) { return sorted_quantile(w, 0.75) - sorted_quantile(w, 0.25); }},
      {"RollingPercentileRank",
       {9},
       [](const auto& w) {
         // The newest value counts against itself as equal, so equal is at least 1. Ties count
         // half: three equal values give 100·(0 + 0.5·3)/3 = 50.
         double below = 0, equal = 0;
         for (double v : w) {
           below += v < w.back();
           equal += v == w.back();
         }
         return 100.0 * (below + 0.5 * equal) / static_cast<double>(w.size());
       }},
      {"RollingMinMaxScaler",
       {6},
       [](const auto& w) {
         const auto [lo, hi] = std::minmax_element(w.begin(), w.end());
         // A flat window has no range to divide by and is scored 0.5.
         return *hi - *lo > 0 ? (w.back() - *lo) / (*hi - *lo) : 0.5;
       }},
  };
  for (const auto& c : cases) {
    auto ind = make(c.type, c.params);
    ASSERT_TRUE(ind);
    SCOPED_TRACE(c.type);
    // Tolerance 0.0 demands exact equality with the sorting recomputation on every bar.
    expect_series_near(run_closes(*ind, x), over_windows(x, static_cast<size_t>(c.params[0]), c.f),
                       0.0);
  }
}

TEST(OrderStatistics, SmallExamples) {
  const std::vector<double> w = {10, 50, 20, 40, 30};
  const struct {
    const char* type;
    std::vector<double> params;
    std::vector<double> closes;
    double last;
  } cases[] = {
      {"RollingQuantile", {5, 1}, w, 50},
      {"RollingQuantile", {5, 0}, w, 10},
      {"RollingQuantile", {4, 0.5}, {1, 5, 3, 2}, 2.5},
      {"RollingIqr", {1}, {7, 9}, 0},
      {"RollingPercentileRank", {4}, {1, 2, 3, 4, 5}, 87.5},  // 100 (n - 0.5)/n
      {"RollingPercentileRank", {3}, {2, 2, 2}, 50},
      {"RollingMinMaxScaler", {3}, {4, 4, 4}, 0.5},
      {"RollingMinMaxScaler", {3}, {4, 8, 5}, 0.25},
      // Median 3; deviations 2, 1, 0, 1, 97: their median is 1.
      {"MedianAbsoluteDeviation", {5}, {1, 2, 3, 4, 100}, 1},
  };
  for (const auto& c : cases) {
    auto ind = make(c.type, c.params);
    ASSERT_TRUE(ind);
    // Only the last output is compared, exactly. With a length of 1, RollingIqr makes both
    // quartiles the single value, so its answer is 0.
    EXPECT_EQ(run_closes(*ind, c.closes).back(), c.last) << c.type;
  }
}

}  // namespace
}  // namespace ostrel::testing
