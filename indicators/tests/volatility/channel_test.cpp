// Channels and bands over windows of candles or closes: Donchian,
// AccelerationBands, HurstChannel, QuartileBands, MedianChannel, BomarBands,
// LinRegChannel, StandardErrorBands, TtmSqueeze, FractalChaosBands and
// VwapStdDevBands.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kernels/pivot_window.hpp"
#include "volatility_testing.hpp"

namespace ostrel::testing {
namespace {

std::vector<double> highs_of(const std::vector<Candle>& c) {
  std::vector<double> out;
  for (const Candle& k : c) out.push_back(k.high);
  return out;
}

std::vector<double> lows_of(const std::vector<Candle>& c) {
  std::vector<double> out;
  for (const Candle& k : c) out.push_back(k.low);
  return out;
}

// Least squares of w against 0..n − 1: the line at the newest position and
// the residual sum of squares.
std::pair<double, double> line_fit(const std::vector<double>& w) {
  const double n = static_cast<double>(w.size());
  double si = 0, sii = 0, sy = 0, siy = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    si += i;
    sii += static_cast<double>(i) * i;
    sy += w[i];
    siy += i * w[i];
  }
  // Slope b and intercept a of the least-squares line are computed from the raw sums.
  const double b = (n * siy - si * sy) / (n * sii - si * si);
  const double a = (sy - si * b) / n;
  double ss = 0;
  for (size_t i = 0; i < w.size(); ++i) ss += std::pow(w[i] - (a + b * i), 2);
  // The helper returns the fitted value at position n − 1 and the residual sum of squares. For
  // example, {1, 3, 2} gives b = 0.5 and a = 1.5, hence 2.5 and residuals −0.5, 1 and −0.5, with a
  // sum of squares of 1.5.
  return {a + b * (n - 1), ss};
}

TEST(Channels, CandleChannelsMatchPlainRecomputations) {
  // The test uses 1200 random candles (seed 9) with windows of 1, 5 and 20; n = 1 makes each
  // channel the bar itself.
  const std::vector<Candle> c = random_candles(1200, 9);
  const std::vector<double> h = highs_of(c), l = lows_of(c), x = closes_of(c);
  for (size_t n : {1, 5, 20}) {
    SCOPED_TRACE(n);
    const double nd = static_cast<double>(n);
    expect_rows_near(run_rows(*make("Donchian", {nd}), c),
                     reference_rows(c,
                                    [&](size_t i) -> Row {
                                      if (i + 1 < n) return std::nullopt;
                                      // The upper line is the highest high and the lower line the
                                      // lowest low of the last n candles; the middle is their
                                      // midpoint.
                                      const double up = *std::max_element(h.begin() + i + 1 - n,
                                                                          h.begin() + i + 1);
                                      const double lo = *std::min_element(l.begin() + i + 1 - n,
                                                                          l.begin() + i + 1);
                                      return std::vector<double>{up, (up + lo) * 0.5, lo};
                                    }),
                     0.0);
    expect_rows_near(
        run_rows(*make("HurstChannel", {nd, 0.5}), c),
        reference_rows(c,
                       [&](size_t i) -> Row {
                         if (i + 1 < n) return std::nullopt;
                         const double up =
                             *std::max_element(h.begin() + i + 1 - n, h.begin() + i + 1);
                         const double lo =
                             *std::min_element(l.begin() + i + 1 - n, l.begin() + i + 1);
                         const double m = plain_mean(last_n(x, i, n));
                         // The centre is the mean of the closes, and the lines sit half the
                         // window's high-low span above and below it.
                         return std::vector<double>{m + 0.5 * (up - lo), m, m - 0.5 * (up - lo)};
                       }),
        1e-12);
    expect_rows_near(run_rows(*make("AccelerationBands", {nd, 4}), c),
                     reference_rows(c,
                                    [&](size_t i) -> Row {
                                      if (i + 1 < n) return std::nullopt;
                                      double up = 0, mid = 0, lo = 0;
                                      for (size_t k = i + 1 - n; k <= i; ++k) {
                                        // Each bar's width factor is (h − l) / (h + l). Highs
                                        // widened by 4 times that factor and lows narrowed by it
                                        // are averaged over the window, alongside the closes.
                                        const double w = (h[k] - l[k]) / (h[k] + l[k]);
                                        up += h[k] * (1 + 4 * w);
                                        mid += x[k];
                                        lo += l[k] * (1 - 4 * w);
                                      }
                                      return std::vector<double>{up / nd, mid / nd, lo / nd};
                                    }),
                     1e-12);
  }
}

TEST(Channels, CloseChannelsMatchPlainRecomputations) {
  // The test uses 900 random closes (seed 13) with windows of 3, 4 and 21; each is at least 3,
  // which StandardErrorBands needs for its n − 2 divisor.
  const std::vector<double> x = random_closes(900, 13);
  for (size_t n : {3, 4, 21}) {
    SCOPED_TRACE(n);
    const double nd = static_cast<double>(n);
    auto window = [&](auto f) {
      // The helper applies f to each full window and gives no row before n closes.
      return reference_rows(x, [&, f](size_t i) -> Row {
        const auto w = last_n(x, i, n);
        if (w.empty()) return std::nullopt;
        return f(w);
      });
    };
    expect_rows_near(run_rows(*make("QuartileBands", {nd}), x),
                     window([](const std::vector<double>& w) {
                       // The 75%, 50% and 25% quantiles give the upper, middle and lower lines,
                       // and they must match exactly.
                       return std::vector<double>{quantile_of(w, 0.75), quantile_of(w, 0.5),
                                                  quantile_of(w, 0.25)};
                     }),
                     0.0);
    expect_rows_near(run_rows(*make("MedianChannel", {nd, 3}), x),
                     window([](const std::vector<double>& w) {
                       const double m = quantile_of(w, 0.5);
                       std::vector<double> dev;
                       for (double v : w) dev.push_back(std::fabs(v - m));
                       // The offset is the median of the absolute deviations from the median,
                       // scaled by 3.
                       const double d = quantile_of(dev, 0.5);
                       return std::vector<double>{m + d * 3, m, m - d * 3};
                     }),
                     0.0);
    expect_rows_near(run_rows(*make("BomarBands", {nd, 0.85}), x),
                     window([](const std::vector<double>& w) {
                       const double m = plain_mean(w);
                       std::vector<double> dev;
                       // Deviations are taken relative to the magnitude of the mean. Their 85%
                       // quantile then scales |m| to give the half-width.
                       for (double v : w) dev.push_back(std::fabs((v - m) / std::fabs(m)));
                       const double q = quantile_of(dev, 0.85);
                       return std::vector<double>{m + std::fabs(m) * q, m, m - std::fabs(m) * q};
                     }),
                     1e-12);
    expect_rows_near(run_rows(*make("LinRegChannel", {nd, 2}), x),
                     window([](const std::vector<double>& w) {
                       const auto [mid, ss] = line_fit(w);
                       // The residual spread divides by n.
                       const double s = std::sqrt(ss / w.size());
                       return std::vector<double>{mid + 2 * s, mid, mid - 2 * s};
                     }),
                     1e-9);
    expect_rows_near(run_rows(*make("StandardErrorBands", {nd, 2}), x),
                     window([](const std::vector<double>& w) {
                       const auto [mid, ss] = line_fit(w);
                       // The residual spread divides by n − 2, the standard error of the fit.
                       const double s = std::sqrt(ss / (w.size() - 2));
                       return std::vector<double>{mid + 2 * s, mid, mid - 2 * s};
                     }),
                     1e-9);
  }
}

TEST(Channels, BomarBandsScaleByTheMagnitudeOfTheMean) {
  // A negative mean scales by |m|; a zero mean gives zero deviations.
  EXPECT_EQ(run_rows(*make("BomarBands", {3, 1}), std::vector<double>{-1, -2, -3}).back(),
            Row(std::vector<double>{-1, -2, -3}));
  // Closes −1 and 1 have a mean of 0. The expected row is all zeros, where the reference formula
  // would divide by |m| = 0.
  EXPECT_EQ(run_rows(*make("BomarBands", {2, 0.5}), std::vector<double>{-1, 1}).back(),
            Row(std::vector<double>{0, 0, 0}));
  // n = 1: the single deviation is the quantile.
  EXPECT_EQ(run_rows(*make("BomarBands", {1, 0.5}), std::vector<double>{4}).back(),
            Row(std::vector<double>{4, 4, 4}));
}

TEST(Channels, TtmSqueezeComparesBollingerWithKeltnerAndRegressesTheClose) {
  const std::vector<Candle> c = random_candles(700, 17);
  const std::vector<double> h = highs_of(c), l = lows_of(c), x = closes_of(c);
  const size_t n = 20;
  // The Atr of the same length, as its own type computes it.
  const Series atr = run_candles(*make("Atr", {20}), c);
  const Rows expected = reference_rows(c, [&](size_t i) -> Row {
    const auto w = last_n(x, i, n);
    if (w.empty()) return std::nullopt;
    const double m = plain_mean(w), sd = population_sd(w);
    const double hh = *std::max_element(h.begin() + i + 1 - n, h.begin() + i + 1);
    const double ll = *std::min_element(l.begin() + i + 1 - n, l.begin() + i + 1);
    // The squeeze is on when both Bollinger lines (2 sd) sit inside the Keltner lines (mean ±
    // 1.5·Atr); touching counts as inside.
    const bool squeeze = m - 2 * sd >= m - 1.5 * *atr[i] && m + 2 * sd <= m + 1.5 * *atr[i];
    // The midline averages the close mean with the midpoint of the highest high and lowest low.
    const double mid = (m + (hh + ll) / 2) / 2;
    std::vector<double> d;
    for (double v : w) d.push_back(v - mid);
    // Momentum is the value, at the newest position, of the line fitted to the closes minus that
    // midline.
    const auto [momentum, ss] = line_fit(d);
    return std::vector<double>{squeeze ? 1.0 : 0.0, momentum};
  });
  const Rows actual = run_rows(*make("TtmSqueeze", {20, 2, 1.5}), c);
  expect_rows_near(actual, expected, 1e-9);
  size_t on = 0;
  for (const Row& r : actual) on += r && (*r)[0] == 1.0;
  EXPECT_GT(on, 0u);  // both states occur on this series
  // This checks that the squeeze is also off on some rows after the warmup, not on everywhere.
  EXPECT_LT(on, actual.size() - n);
}

TEST(Channels, FractalsAreStrictExtremesOfTheCentredWindow) {
  // n = 1: a fractal high needs a high strictly above both neighbours.
  const std::vector<Candle> c = {
      candle(5, 6, 4, 5),   candle(5, 8, 3, 5),  // high 8 and low 3: fractals once bar 3 arrives
      candle(5, 7, 4, 5),   candle(5, 7, 4, 5),  // equal highs 7, 7: neither is a fractal
      candle(5, 6, 4.5, 5), candle(5, 9, 2, 5), candle(5, 6, 4, 5)};
  // With n = 1, a fractal is the centre of three bars and is confirmed only when the bar after it
  // arrives.
  const Rows rows = run_rows(*make("FractalChaosBands", {1}), c);
  // Bar 1's high and low could be fractals only once bar 2 arrives, so bar 1 has no row.
  EXPECT_FALSE(rows[1]);
  // At bar 2, bar 1's high 8 beats 6 and 7, and its low 3 is under 4 and 4.
  EXPECT_EQ(*rows[2], (std::vector<double>{8, 3}));
  // Bars 2 and 3 tie on a high of 7, and bar 2's low of 4 equals bar 3's low, so the lines are
  // still 8 and 3 at bar 5.
  EXPECT_EQ(*rows[5], (std::vector<double>{8, 3}));
  // Bar 6 confirms bar 5: its high 9 is above 6 and 6, and its low 2 is below 4.5 and 4.
  EXPECT_EQ(*rows[6], (std::vector<double>{9, 2}));
  // With n = 2 the centred window spans 5 bars, so the warmup is 5.
  EXPECT_EQ(make("FractalChaosBands", {2})->warmup_period(), 5u);

  // The same value is pushed as high and low, and only the high flag is read. Subtracting
  // centre_age from i turns the flagged centre into its bar number.
  PivotWindow pivots(2);
  const double highs[] = {1, 2, 5, 2, 1, 5, 5, 1, 1};
  std::vector<size_t> found;  // bar numbers of the pivot highs
  for (size_t i = 0; i < std::size(highs); ++i) {
    if (pivots.push(highs[i], highs[i]).high) found.push_back(i - pivots.centre_age());
  }
  // Bar 2's 5 is strictly above 1, 2, 2 and 1, while bars 5 and 6 hold equal fives and neither is
  // strictly higher.
  EXPECT_EQ(found, (std::vector<size_t>{2}));  // the tied fives at 5 and 6 are not strict
}

TEST(Channels, VwapBandsAccumulateFromTheFirstCandle) {
  std::vector<Candle> c = random_candles(300, 23);
  // The first candle has zero volume, so the volume sum stays 0 and its row is absent.
  c.insert(c.begin(), candle(100, 101, 99, 100, 0.0));  // no volume yet: absent
  double sv = 0, svp = 0, svp2 = 0;
  const Rows expected = reference_rows(c, [&](size_t i) -> Row {
    // Each bar contributes its typical price (high + low + close) / 3, weighted by volume, from
    // the first candle on.
    const double t = (c[i].high + c[i].low + c[i].close) / 3;
    sv += c[i].volume;
    svp += c[i].volume * t;
    svp2 += c[i].volume * t * t;
    if (sv == 0) return std::nullopt;
    const double vwap = svp / sv;
    // The variance is E[t²] − vwap², clamped at 0 so rounding cannot push it below zero into the
    // square root.
    const double sd = std::sqrt(std::max(svp2 / sv - vwap * vwap, 0.0));
    return std::vector<double>{vwap + 2 * sd, vwap, vwap - 2 * sd, sd};
  });
  expect_rows_near(run_rows(*make("VwapStdDevBands", {2}), c), expected, 1e-6);
}

}  // namespace
}  // namespace ostrel::testing
