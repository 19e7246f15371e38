// Oscillators built on the least-squares line, against plain fits.

#include <gtest/gtest.h>

#include "momentum/momentum_testing.hpp"

namespace ostrel::testing {
namespace {

// a + b·(n − 1) of the plain least-squares fit of y[first, first + n).
double fitted_at_newest(const std::vector<double>& y, size_t first, size_t n) {
  // The abscissa runs 0..n−1 over the window, so the newest point sits at x = n − 1 and its fitted
  // value is a + b·(n − 1). For y = {1, 2, 3}: sx = 3, sy = 6, sxx = 5, sxy = 8, so b = (24 −
  // 18)/(15 − 9) = 1, a = (6 − 3)/3 = 1, and the result is 1 + 2 = 3.
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < n; ++i) {
    const double x = double(i);
    sx += x, sy += y[first + i], sxx += x * x, sxy += x * y[first + i];
  }
  const double N = double(n);
  const double b = (N * sxy - sx * sy) / (N * sxx - sx * sx);
  const double a = (sy - b * sx) / N;
  return a + b * (N - 1);
}

TEST(RegressionOscillators, CfoAgainstAPlainFit) {
  std::vector<double> x = random_closes(200);
  // Bar 100 is set to zero, after warm-up, to check that a zero close repeats the previous result.
  x[100] = 0.0;
  auto cfo = make("Cfo", {9});
  std::optional<double> last;
  for (size_t i = 0; i < x.size(); ++i) {
    const auto v = update(*cfo, close_only(x[i]));
    // With period 9 the first value comes at bar 8, once nine closes have arrived.
    ASSERT_EQ(v.has_value(), i >= 8) << i;
    if (!v) continue;
    if (i == 100) {
      EXPECT_EQ(*v, *last);  // a zero close keeps the last result
      continue;
    }
    // The window of nine closes starts at i − 8. The expected value is the close's distance from
    // the fitted line, as a percent of the close.
    ASSERT_NEAR(*v, (x[i] - fitted_at_newest(x, i - 8, 9)) * 100.0 / x[i], 1e-7) << i;
    last = v;
  }
  // A zero close before any result: still nothing.
  auto first_zero = make("Cfo", {3});
  // The zero at bar 2 yields nothing. At bar 3 the window {0, 0, 3} fits b = 1.5 and a = −0.5, so
  // the fitted value is 2.5 and the result is (3 − 2.5)·100/3.
  const Series s = run_closes(*first_zero, {0.0, 0.0, 0.0, 3.0});
  EXPECT_FALSE(s[2]);
  ASSERT_TRUE(s[3]);
  EXPECT_NEAR(*s[3], 0.5 * 100.0 / 3.0, 1e-12);
}

// The reference rebuilds relative volatility from the population deviation of the newest n closes.
// That deviation counts as "up" or "down" by the sign of the close change. Inertia is then the
// fitted newest value of a least-squares line over the last m of those ratios.
TEST(RegressionOscillators, InertiaFitsTheRelativeVolatility) {
  const std::vector<Candle> c = random_candles(300);
  const std::vector<double> x = closes_of(c);
  const size_t n = 5, m = 7;
  std::vector<double> rv;
  double up = 0, down = 0;
  size_t pairs = 0;
  auto inertia = make("Inertia", {double(n), double(m)});
  for (size_t i = 0; i < x.size(); ++i) {
    if (i + 1 >= n) {
      double mean = 0, var = 0;
      for (size_t k = i + 1 - n; k <= i; ++k) mean += x[k] / double(n);
      for (size_t k = i + 1 - n; k <= i; ++k) var += (x[k] - mean) * (x[k] - mean) / double(n);
      const double sd = std::sqrt(var);
      const double u = x[i] > x[i - 1] ? sd : 0.0, d = x[i] < x[i - 1] ? sd : 0.0;
      ++pairs;
      // The first n pairs are averaged plainly, which seeds the average. After that each new value
      // enters with weight 1/n: (old·(n − 1) + new)/n.
      if (pairs <= n) {
        up += u / double(n), down += d / double(n);
      } else {
        up = (up * double(n - 1) + u) / double(n);
        down = (down * double(n - 1) + d) / double(n);
      }
      // The first ratio appears when pairs reaches n, at bar 2n − 2 = 8. The first Inertia value
      // then needs m = 7 ratios, which first happens at bar 14.
      if (pairs >= n) rv.push_back(100.0 * up / (up + down));
    }
    const auto v = update(*inertia, c[i]);
    ASSERT_EQ(v.has_value(), rv.size() >= m) << i;
    if (v) ASSERT_NEAR(*v, fitted_at_newest(rv, rv.size() - m, m), 1e-7) << i;
  }
}

}  // namespace
}  // namespace ostrel::testing
