// Sma, Ema, Smma, Wma and Kama against plain recomputations of their
// definitions, plus the edge cases that matter.

#include <gtest/gtest.h>

#include <cmath>

#include "indicator_testing.hpp"

namespace ostrel::testing {
namespace {

// f(x, first, n) on every bar that has n inputs; none before.
template <class F>
Series reference_window(const std::vector<double>& x, size_t n, F f) {
  Series out;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i + 1 < n) out.push_back(std::nullopt);
    else out.push_back(f(x, i + 1 - n, n));
  }
  return out;
}

// This is the arithmetic mean of x[first, first + n).
double plain_mean(const std::vector<double>& x, size_t first, size_t n) {
  double sum = 0.0;
  for (size_t k = first; k < first + n; ++k) sum += x[k];
  return sum / static_cast<double>(n);
}

double weighted_mean(const std::vector<double>& x, size_t first, size_t n) {
  double sum = 0.0;
  for (size_t k = 0; k < n; ++k) sum += static_cast<double>(k + 1) * x[first + k];
  // Weights run from 1 for the oldest input to n for the newest, over a divisor of n(n + 1)/2. For
  // {1, 2, 3}: (1 + 4 + 9)/6 = 14/6.
  return sum / (static_cast<double>(n) * static_cast<double>(n + 1) / 2.0);
}

// Seeded by the mean of the first n inputs, then next(value, x).
template <class Next>
Series reference_seeded(const std::vector<double>& x, size_t n, Next next) {
  Series out;
  double value = 0.0;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i + 1 < n) {
      out.push_back(std::nullopt);
      continue;
    }
    // The seed is the plain mean of the first n inputs. For Ema 3 on {2, 4, 6, 8} the seed is 4
    // and alpha is 0.5, so the next value is 0.5·8 + 0.5·4 = 6.
    if (i + 1 == n) {
      double sum = 0.0;
      for (size_t k = 0; k < n; ++k) sum += x[k];
      value = sum / static_cast<double>(n);
    } else {
      value = next(value, x[i]);
    }
    out.push_back(value);
  }
  return out;
}

Series reference_kama(const std::vector<double>& x, size_t e, double f, double s) {
  const double fast = 2.0 / (f + 1.0), slow = 2.0 / (s + 1.0);
  Series out;
  std::optional<double> value;
  for (size_t i = 0; i < x.size(); ++i) {
    // The efficiency ratio needs e changes, so the first output comes at bar e.
    if (i < e) {
      out.push_back(std::nullopt);
      continue;
    }
    double volatility = 0.0;
    for (size_t k = i - e + 1; k <= i; ++k) volatility += std::fabs(x[k] - x[k - 1]);
    // ER compares the net move over e bars with the sum of the absolute one-bar moves, and no
    // movement gives 0.
    const double er = volatility == 0.0 ? 0.0 : std::fabs(x[i] - x[i - e]) / volatility;
    // For f = 2 and s = 30, fast = 2/3 and slow = 2/31. The factor is squared, so ER 0 gives
    // (2/31)².
    const double sc = std::pow(slow + er * (fast - slow), 2);
    // The first output starts from the oldest close of the window, x[i − e].
    const double previous = value.value_or(x[i - e]);
    value = previous + sc * (x[i] - previous);
    out.push_back(value);
  }
  return out;
}

TEST(BasicAverages, MatchPlainRecomputationsOverARandomSeries) {
  const std::vector<double> x = random_closes(3000);
  for (size_t n : {1, 2, 7, 20}) {
    SCOPED_TRACE(n);
    const double nd = static_cast<double>(n);
    // For n = 1, alpha is 1, and both Ema and Smma return each close unchanged.
    const double alpha = 2.0 / (nd + 1.0);
    expect_series_near(run_closes(*make("Sma", {nd}), x), reference_window(x, n, plain_mean), 1e-12);
    expect_series_near(run_closes(*make("Wma", {nd}), x), reference_window(x, n, weighted_mean), 1e-12);
    expect_series_near(run_closes(*make("Ema", {nd}), x),
                       reference_seeded(x, n, [&](double v, double c) {
                         return alpha * c + (1.0 - alpha) * v;
                       }),
                       1e-12);
    expect_series_near(run_closes(*make("Smma", {nd}), x),
                       reference_seeded(x, n, [&](double v, double c) {
                         return (c + v * (nd - 1.0)) / nd;
                       }),
                       1e-12);
    expect_series_near(run_closes(*make("Kama", {nd, 2, 30}), x), reference_kama(x, n, 2, 30),
                       1e-12);
  }
}

TEST(BasicAverages, SmallExamples) {
  EXPECT_EQ(run_closes(*make("Sma", {3}), {1, 2, 3, 4}), (Series{{}, {}, 2.0, 3.0}));
  EXPECT_EQ(run_closes(*make("Ema", {3}), {2, 4, 6, 8}), (Series{{}, {}, 4.0, 6.0}));
  EXPECT_EQ(run_closes(*make("Smma", {3}), {2, 4, 6, 8}), (Series{{}, {}, 4.0, (8.0 + 4.0 * 2) / 3}));
  EXPECT_EQ(run_closes(*make("Wma", {3}), {1, 2, 3, 4}), (Series{{}, {}, 14.0 / 6, 20.0 / 6}));
  // Volatility 0 gives ER 0, and the first previous value is the oldest close.
  EXPECT_EQ(run_closes(*make("Kama", {2, 2, 30}), {10, 10, 10}), (Series{{}, {}, 10.0}));
}

TEST(BasicAverages, SkippedClosesLeaveNoTrace) {
  const std::vector<Candle> clean = close_candles(random_closes(200));
  const HoledCandles holed = with_holes(clean, [](size_t i) -> std::optional<Candle> {
    if (i % 17 != 3) return std::nullopt;
    return close_only(i % 2 ? NAN : INFINITY);
  });
  for (const char* type : {"Sma", "Ema", "Smma", "Wma", "Kama"}) {
    SCOPED_TRACE(type);
    const std::vector<double> params =
        std::string_view(type) == "Kama" ? std::vector<double>{10, 2, 30} : std::vector<double>{9};
    expect_holes_leave_no_trace(type, params, clean, holed, false);
  }
}

TEST(BasicAverages, IncrementalSumsStayExactAfterLongRuns) {
  // A wide range of magnitudes makes incremental sums drift; the periodic
  // exact recompute every 16 passes (80 pushes) brings them back to the direct
  // sum.
  std::vector<double> x;
  // Every fifth input of the first 400 is 1e12. Adding small values to a running sum of that size
  // loses their low bits.
  for (int i = 0; i < 400; ++i) x.push_back(i % 5 == 0 ? 1e12 : 0.1 * i);
  for (int i = 0; i < 80; ++i) x.push_back(1.0);  // 480 pushes: 6 recomputes of n = 5
  const Series sma = run_closes(*make("Sma", {5}), x);
  const Series wma = run_closes(*make("Wma", {5}), x);
  // The last five inputs are all 1.0, and exact equality demands the direct sum and not a drifted
  // one.
  EXPECT_EQ(*sma.back(), 1.0);
  EXPECT_EQ(*wma.back(), 1.0);
}

TEST(BasicAverages, ValidationAndWarmUp) {
  std::vector<BuildCase> cases = {
      {"Kama", {30, 30, 30}, "invalid period: KAMA fast period must be strictly less than slow"},
      {"Kama", {10, 0, 30}, "parameter #1 must be a positive integer, got 0"},
  };
  for (const char* type : {"Sma", "Ema", "Smma", "Wma"}) {
    cases.push_back({type,
                     {16777217},
                     "invalid period: period exceeds the maximum supported window length (see "
                     "MAX_PERIOD)"});
  }
  expect_build_answers(cases);
  // Kama warms up for e + 1 = 11 bars, matching its first output at bar e. The others warm up for
  // their period.
  EXPECT_EQ(make("Kama", {10, 2, 30})->warmup_period(), 11u);
  EXPECT_EQ(make("Sma", {20})->warmup_period(), 20u);
  EXPECT_EQ(make("Smma", {14})->warmup_period(), 14u);
}

}  // namespace
}  // namespace ostrel::testing
