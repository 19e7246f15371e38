// RviVolatility and ProjectionBands: the relative-volatility and projection
// computations of the momentum oscillators, published as volatility types.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "volatility_testing.hpp"

namespace ostrel::testing {
namespace {

// The test uses 400 random closes (seed 61) with windows of 2, 3 and 14.
TEST(BorrowedOscillators, RviVolatilityFollowsTheUpShareOfTheStandardDeviation) {
  const std::vector<double> x = random_closes(400, 61);
  for (size_t n : {2, 3, 14}) {
    SCOPED_TRACE(n);
    const double nd = static_cast<double>(n);
    Rows expected;
    double up = 0, down = 0;
    size_t pairs = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      // The standard deviation needs n closes, so the first bar that yields one is bar n − 1.
      if (i + 1 < n) {
        expected.push_back(std::nullopt);
        continue;
      }
      const double sd = population_sd(last_n(x, i, n));
      // A rising close contributes the window's standard deviation to the up side, and a falling
      // close contributes it to the down side. An unchanged close adds 0 to both.
      const double u = x[i] > x[i - 1] ? sd : 0.0, d = x[i] < x[i - 1] ? sd : 0.0;
      // The first n values are summed and then divided into plain means. After that, each side is
      // smoothed as (previous · (n − 1) + new) / n.
      if (++pairs <= n) {
        up += u, down += d;
        if (pairs == n) up /= nd, down /= nd;
      } else {
        up = (up * (nd - 1) + u) / nd;
        down = (down * (nd - 1) + d) / nd;
      }
      // The first row appears once n pairs exist, at bar 2n − 2, which matches the warmup of 2n −
      // 1 bars.
      if (pairs < n) {
        expected.push_back(std::nullopt);
      } else {
        // When both averages are 0 the value is 50 instead of 0 / 0.
        expected.push_back(std::vector<double>{up + down == 0 ? 50.0 : 100.0 * up / (up + down)});
      }
    }
    auto rvi = make("RviVolatility", {nd});
    EXPECT_EQ(rvi->warmup_period(), 2 * n - 1);
    expect_rows_near(run_rows(*rvi, x), expected, 1e-9);
  }
  // A flat series has no deviation on either side: exactly 50.
  const Rows flat = run_rows(*make("RviVolatility", {3}), std::vector<double>(8, 42.0));
  // With n = 3 the first row falls at bar 2·3 − 2 = 4, so bar 3 is still absent.
  EXPECT_FALSE(flat[3]);
  for (size_t i = 4; i < flat.size(); ++i) EXPECT_EQ(flat[i], Row(std::vector<double>{50.0}));
}

TEST(BorrowedOscillators, ProjectionBandsProjectTheWindowAlongItsSlopes) {
  const std::vector<Candle> c = random_candles(300, 67);
  for (size_t n : {2, 5, 16}) {
    SCOPED_TRACE(n);
    const double N = static_cast<double>(n);
    // These are closed forms of Σk and Σk² for k = 0 to N − 1; for N = 5 they give 10 and 30.
    const double si = N * (N - 1) / 2, si2 = N * (N - 1) * (2 * N - 1) / 6;
    auto bands = make("ProjectionBands", {N});
    auto oscillator = make("ProjectionOscillator", {N});
    for (size_t i = 0; i < c.size(); ++i) {
      const auto v = update(*bands, c[i]);
      const auto po = update(*oscillator, c[i]);
      // Both types stay absent until n candles have arrived.
      ASSERT_EQ(v.has_value(), i + 1 >= n) << i;
      if (!v) continue;
      const size_t first = i + 1 - n;
      // The lambda returns the least-squares slope of a candle field against positions 0 to n − 1,
      // built from deviations from the window mean.
      auto slope = [&](auto get) {
        double s = 0.0;
        for (size_t k = first; k <= i; ++k) s += get(c[k]);
        const double mean = s / N;
        double sd = 0.0, sid = 0.0;
        for (size_t k = 0; k < n; ++k) {
          sd += get(c[first + k]) - mean;
          sid += double(k) * (get(c[first + k]) - mean);
        }
        // The slope is (N·Σk·d − Σk·Σd) / (N·Σk² − (Σk)²).
        return (N * sid - si * sd) / (N * si2 - si * si);
      };
      const double sh = slope([](const Candle& q) { return q.high; });
      const double sl = slope([](const Candle& q) { return q.low; });
      double upper = -INFINITY, lower = INFINITY;
      for (size_t k = 0; k < n; ++k) {
        // Each high is carried forward to the newest position by the high slope times the bars
        // left (n − 1 − k), and each low likewise by the low slope. The band lines are the largest
        // projected high and the smallest projected low.
        upper = std::max(upper, c[first + k].high + sh * double(n - 1 - k));
        lower = std::min(lower, c[first + k].low + sl * double(n - 1 - k));
      }
      const auto out = bands->outputs();
      ASSERT_EQ(out.size(), 3u);
      EXPECT_EQ(out[0].name, "upper");
      EXPECT_EQ(out[1].name, "middle");
      EXPECT_EQ(out[2].name, "lower");
      // These checks use exact equality, so the type must compute in the reference's order.
      ASSERT_EQ(*v, upper) << i;
      ASSERT_EQ(out[1].value, (upper + lower) * 0.5) << i;
      ASSERT_EQ(out[2].value, lower) << i;
      // The oscillator places the close in the same band.
      ASSERT_EQ(*po, 100.0 * (c[i].close - lower) / (upper - lower)) << i;
    }
  }
}

}  // namespace
}  // namespace ostrel::testing
