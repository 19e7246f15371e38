// Aroon, Vortex, the range-efficiency measures (VerticalHorizontalFilter,
// ChoppinessIndex, PolarizedFractalEfficiency), TrendStrengthIndex, TtmTrend
// and Rwi against plain recomputations over each bar's window. Types kept by
// running sums are compared within a tight tolerance, the rest bit for bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "volatility/volatility_testing.hpp"

namespace ostrel::testing {
namespace {

// The first bar has no previous close, so its true range is its own high minus low. Every later
// bar takes the largest of its own range and its high's and low's gaps to the previous close; for
// example, high 6, low 4 and previous close 3 give max(2, 3, 1) = 3.
double true_range_at(const std::vector<Candle>& c, size_t i) {
  if (i == 0) return c[0].high - c[0].low;
  const double pc = c[i - 1].close;
  return std::max({c[i].high - c[i].low, std::fabs(c[i].high - pc), std::fabs(c[i].low - pc)});
}

// The test uses 600 random candles (seed 31) and checks every type with windows of 2, 5 and 14. A
// tolerance of 0.0 means the type must reproduce the reference bit for bit, so it must do the same
// operations in the same order.
TEST(TrendWindows, MatchPlainRecomputations) {
  const std::vector<Candle> c = random_candles(600, 31);
  const std::vector<double> x = closes_of(c);
  for (size_t n : {2, 5, 14}) {
    SCOPED_TRACE(n);
    const double nd = static_cast<double>(n);

    // Aroon: positions of the highest high and lowest low over n + 1 candles,
    // a later candle winning ties.
    auto aroon = [&](size_t i) -> std::optional<std::array<double, 2>> {
      // The Aroon window spans n + 1 candles, so the first row falls at bar n.
      if (i < n) return std::nullopt;
      size_t hi = 0, lo = 0;
      for (size_t k = 0; k <= n; ++k) {
        const Candle& b = c[i - n + k];
        // Each candle is compared with the current best candle in the window. Because the test is
        // >= rather than >, an equal high or low later in the window takes the position over an
        // earlier one.
        if (b.high >= c[i - n + hi].high) hi = k;
        if (b.low <= c[i - n + lo].low) lo = k;
      }
      // The position runs from 0 (oldest) to n (newest) and is scaled by 100 / n. So the newest
      // candle scores 100; with n = 2, a position of 1 scores 50.
      return std::array<double, 2>{double(hi) * 100.0 / nd, double(lo) * 100.0 / nd};
    };
    expect_rows_near(run_rows(*make("Aroon", {nd}), c), reference_rows(c, [&](size_t i) -> Row {
                       auto a = aroon(i);
                       if (!a) return std::nullopt;
                       return std::vector<double>{(*a)[0], (*a)[1]};
                     }),
                     0.0);
    // The oscillator is Aroon up minus Aroon down, taken from the same windows.
    expect_rows_near(run_rows(*make("AroonOscillator", {nd}), c),
                     reference_rows(c, [&](size_t i) -> Row {
                       auto a = aroon(i);
                       if (!a) return std::nullopt;
                       return std::vector<double>{(*a)[0] - (*a)[1]};
                     }),
                     0.0);

    expect_rows_near(run_rows(*make("Vortex", {nd}), c), reference_rows(c, [&](size_t i) -> Row {
                       // Each of the n bars is paired with the bar before it, so the first row
                       // needs i ≥ n.
                       if (i < n) return std::nullopt;
                       double vp = 0, vm = 0, tr = 0;
                       for (size_t k = i + 1 - n; k <= i; ++k) {
                         vp += std::fabs(c[k].high - c[k - 1].low);
                         vm += std::fabs(c[k].low - c[k - 1].high);
                         tr += true_range_at(c, k);
                       }
                       // Both movement sums are divided by the same true-range sum over the
                       // window.
                       return std::vector<double>{vp / tr, vm / tr};
                     }),
                     1e-12);

    expect_rows_near(run_rows(*make("VerticalHorizontalFilter", {nd}), x),
                     reference_rows(c, [&](size_t i) -> Row {
                       // The high-low spread is taken over the window that last_n returns. The
                       // noise sums n absolute close changes and so reaches back to close i − n,
                       // which is why the first row falls at bar n.
                       if (i < n) return std::nullopt;
                       const auto w = last_n(x, i, n);
                       double noise = 0;
                       for (size_t k = i + 1 - n; k <= i; ++k) noise += std::fabs(x[k] - x[k - 1]);
                       const auto [lo, hi] = std::minmax_element(w.begin(), w.end());
                       return std::vector<double>{(*hi - *lo) / noise};
                     }),
                     1e-12);

    expect_rows_near(run_rows(*make("ChoppinessIndex", {nd}), c),
                     reference_rows(c, [&](size_t i) -> Row {
                       // Here true_range_at handles bar 0 on its own, so only n candles are needed
                       // and the first row falls at bar n − 1.
                       if (i + 1 < n) return std::nullopt;
                       double sum = 0, hh = -INFINITY, ll = INFINITY;
                       for (size_t k = i + 1 - n; k <= i; ++k) {
                         sum += true_range_at(c, k);
                         hh = std::max(hh, c[k].high);
                         ll = std::min(ll, c[k].low);
                       }
                       // The sum of true ranges over the window's high-low span is put on a log10
                       // scale and normalised by log10(n). For example, with n = 2, a sum of 4 and
                       // a span of 2 give 100 · log10(2) / log10(2) = 100.
                       return std::vector<double>{100.0 * std::log10(sum / (hh - ll)) /
                                                  std::log10(nd)};
                     }),
                     1e-12);

    // Signed r² of the closes against time, deviations from the window mean.
    expect_rows_near(run_rows(*make("TrendStrengthIndex", {nd}), x),
                     reference_rows(c, [&](size_t i) -> Row {
                       const auto w = last_n(x, i, n);
                       // There is no row until last_n yields a full window of n closes.
                       if (w.empty()) return std::nullopt;
                       double total = -0.0;
                       for (double v : w) total += v;
                       const double m = total / nd;
                       double si = 0, sii = 0, sd = 0, sdd = 0, sid = 0;
                       for (size_t k = 0; k < n; ++k) {
                         // Positions k run from 0 to n − 1, and values are deviations from the
                         // window mean.
                         const double d = w[k] - m, kd = double(k);
                         si += kd, sii += kd * kd, sd += d, sdd += d * d, sid += kd * d;
                       }
                       // The value a is n·Σd² − (Σd)². It is 0 or below only when the closes do
                       // not vary, and then the row is 0 instead of a division by zero.
                       const double a = nd * sdd - sd * sd;
                       if (a <= 0) return std::vector<double>{0.0};
                       const double b = nd * sii - si * si, cc = nd * sid - si * sd;
                       // r² is cc² / (a·b), and the sign of cc gives the direction of the trend. A
                       // straight rising line gives r² = 1 with cc > 0, so the value is +1.
                       const double r2 = cc * cc / (a * b);
                       return std::vector<double>{cc >= 0 ? r2 : -r2};
                     }),
                     0.0);

    expect_rows_near(run_rows(*make("TtmTrend", {nd}), c), reference_rows(c, [&](size_t i) -> Row {
                       if (i + 1 < n) return std::nullopt;
                       double sum = 0;
                       for (size_t k = i + 1 - n; k <= i; ++k) sum += (c[k].high + c[k].low) * 0.5;
                       // The row is +1 only when the close is strictly above the mean of the n
                       // midpoints. A close equal to the mean gives −1.
                       return std::vector<double>{c[i].close > sum / nd ? 1.0 : -1.0};
                     }),
                     0.0);

    // Rwi: for each older candle k − 1 bars back, the moves over √k times the
    // mean of the k − 1 newest true ranges (summed newest first).
    expect_rows_near(run_rows(*make("Rwi", {nd}), c), reference_rows(c, [&](size_t i) -> Row {
                       // Rwi needs n candles, because the loop looks back up to n − 1 bars from
                       // bar i.
                       if (i + 1 < n) return std::nullopt;
                       double hi = 0, lo = 0, sum = 0;
                       for (size_t k = 2; k <= n; ++k) {
                         // True ranges are added newest first: at k = 2 the sum holds only bar i's
                         // range, and at step k it holds k − 1 ranges.
                         sum += true_range_at(c, i - (k - 2));
                         // The divisor is √k times the mean of those ranges; for example, at k = 2
                         // it is √2 times bar i's true range.
                         const double d = std::sqrt(double(k)) * (sum / double(k - 1));
                         const Candle& older = c[i - (k - 1)];
                         // Both hi and lo start at 0, so negative moves never lower them, and each
                         // keeps the largest ratio over all lookbacks.
                         hi = std::max(hi, (c[i].high - older.low) / d);
                         lo = std::max(lo, (older.high - c[i].low) / d);
                       }
                       return std::vector<double>{hi, lo};
                     }),
                     0.0);

    // Pfe(n, 3): signed distance over path length, then an Ema of 3 seeded by
    // the mean of its first three inputs.
    std::vector<double> raws;
    // The raws vector and ema keep state between calls of the reference lambda below. The
    // reference is therefore right only when each bar is visited once, oldest first.
    double ema = 0;
    expect_rows_near(run_rows(*make("PolarizedFractalEfficiency", {nd, 3}), x),
                     reference_rows(c, [&](size_t i) -> Row {
                       if (i < n) return std::nullopt;
                       double path = 0;
                       for (size_t k = i + 1 - n; k <= i; ++k) {
                         // Each step's length is the hypotenuse of the close change and a time
                         // step of 1.
                         path += std::sqrt((x[k] - x[k - 1]) * (x[k] - x[k - 1]) + 1.0);
                       }
                       const double delta = x[i] - x[i - n];
                       // The sign of the net change over n bars picks +100 or −100; a net change
                       // of zero makes the raw value 0.
                       const double s = delta > 0 ? 100.0 : delta < 0 ? -100.0 : 0.0;
                       // The raw value is the straight-line distance √(n² + Δ²) over the path
                       // length, times the signed 100. For example, with n = 2 and closes rising
                       // by 1 a bar: Δ = 2, path = 2√2, distance = √8, giving 100.
                       raws.push_back(std::sqrt(nd * nd + delta * delta) * s / path);
                       if (raws.size() < 3) return std::nullopt;
                       // An Ema of 3 has alpha 2 / (3 + 1) = 0.5. It is seeded by the mean of the
                       // first three raw values, so the first row falls at bar n + 2.
                       ema = raws.size() == 3 ? (raws[0] + raws[1] + raws[2]) / 3.0
                                              : 0.5 * raws.back() + 0.5 * ema;
                       return std::vector<double>{ema};
                     }),
                     1e-12);
  }
}

TEST(TrendWindows, AroonTiesGoToTheLaterCandle) {
  // n = 2: equal highs and lows everywhere, then the extremes on the oldest.
  const std::vector<Candle> c = {candle(5, 6, 4, 5), candle(5, 6, 4, 5), candle(5, 6, 4, 5),
                                 candle(5, 5.5, 4.5, 5), candle(5, 5.5, 4.5, 5)};
  const Rows rows = run_rows(*make("Aroon", {2}), c);
  // At bar 1 only two candles exist, fewer than the n + 1 = 3 the window needs.
  EXPECT_FALSE(rows[1]);
  // At bar 2 all three candles tie on high and low. The newest wins, at position 2, so both lines
  // are 100.
  EXPECT_EQ(*rows[2], (std::vector<double>{100.0, 100.0}));
  // The window at bar 3 covers bars 1 to 3. High 6 and low 4 tie on bars 1 and 2, the later one
  // sits at position 1, and both lines are 50.
  EXPECT_EQ(*rows[3], (std::vector<double>{50.0, 50.0}));
  // The window at bar 4 covers bars 2 to 4. The extremes lie only on bar 2, at position 0, so both
  // lines are 0.
  EXPECT_EQ(*rows[4], (std::vector<double>{0.0, 0.0}));
}

TEST(TrendWindows, FlatWindowsTakeTheirStatedFallbacks) {
  // Bars with true ranges whose running sums leave rounding residue once they
  // have left (0.1 + 0.7 + 0.3 + 0.9 + 0.2 added and taken away again), then a
  // flat run longer than every window: the sums fall back to exactly zero, so
  // the zero tests hold.
  std::vector<Candle> c;
  // Each bar has open, low and close 0 and a high of tr. After a close of 0, each bar's true range
  // is therefore exactly tr.
  for (double tr : {0.1, 0.7, 0.3, 0.9, 0.2}) c.push_back(candle(0, tr, 0, 0));
  // The ten flat bars outlast the window of 3 plus the earlier bar some types pair with.
  for (int i = 0; i < 10; ++i) c.push_back(candle(0, 0, 0, 0));
  // Each case names a type, its parameters and the exact row expected on the last, flat bar.
  const struct {
    const char* type;
    std::vector<double> params;
    std::vector<double> last;
  } cases[] = {
      {"Vortex", {3}, {0.0, 0.0}},
      {"VerticalHorizontalFilter", {3}, {0.0}},
      {"ChoppinessIndex", {3}, {100.0}},
      {"TrendStrengthIndex", {3}, {0.0}},
      {"Aroon", {3}, {100.0, 100.0}},
      {"Rwi", {3}, {0.0, 0.0}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.type);
    const Rows rows = run_rows(*make(k.type, k.params), c);
    // ASSERT stops the case before the absent row could be dereferenced.
    ASSERT_TRUE(rows.back());
    // Comparison is exact: each type must land on its expected value for a window with no range,
    // with no rounding residue left from the bars that have left.
    EXPECT_EQ(*rows.back(), k.last);
  }
  // A straight rising line is a perfect trend.
  std::vector<double> line;
  // The twelve closes run from 100 to 111.
  for (int i = 0; i < 12; ++i) line.push_back(100.0 + i);
  const Series up = run_closes(*make("TrendStrengthIndex", {6}), line);
  // Every window of 6 lies on the line, so r² = 1 with a positive slope.
  EXPECT_DOUBLE_EQ(*up.back(), 1.0);
  // Reversing the closes makes a falling line, so the sign flips to −1.
  std::reverse(line.begin(), line.end());
  const Series down = run_closes(*make("TrendStrengthIndex", {6}), line);
  EXPECT_DOUBLE_EQ(*down.back(), -1.0);
}

}  // namespace
}  // namespace ostrel::testing
