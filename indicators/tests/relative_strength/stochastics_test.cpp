// Stochastics of price, Williams %R and the channel indices, against plain
// recomputations of their definitions.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kernels/window_extremes.hpp"
#include "relative_strength/relative_strength_testing.hpp"

namespace ostrel::testing {
namespace {

// For each window length the test pushes every value into the WindowRange and compares full(),
// highest() and lowest() with a full rescan of the inclusive index span first..i.
TEST(Stochastics, WindowRangeMatchesAFullScan) {
  // Falling stretches keep every value queued for the maximum (its ring
  // grows to n + 1); NaN never wins.
  std::vector<double> v = random_closes(3000, 12);
  // This falling stretch runs from 1500 at index 500 down to 501 at index 1499, so the newest
  // value is always the smallest.
  for (size_t i = 500; i < 1500; ++i) v[i] = 2000.0 - static_cast<double>(i);
  // This rising stretch runs from 1600 up to 2599, so the newest value is always the largest.
  for (size_t i = 1600; i < 2600; ++i) v[i] = static_cast<double>(i);
  // NaN lands at indices 0, 97, 194 and so on, so the very first window already starts with a NaN.
  for (size_t i = 0; i < v.size(); i += 97) v[i] = NAN;
  // n = 1 makes every window a single value, and n = 1000 matches the length of each monotone
  // stretch.
  for (size_t n : {1, 2, 5, 1000}) {
    WindowRange range(n);
    for (size_t i = 0; i < v.size(); ++i) {
      range.push(v[i]);
      // The range counts as full from the n-th push on; for n = 5 that is i = 4.
      ASSERT_EQ(range.full(), i + 1 >= n);
      // The first index is clamped to 0 while the window fills: for n = 5, i = 2 scans 0..2 and i
      // = 9 scans 5..9.
      const size_t first = i + 1 >= n ? i + 1 - n : 0;
      ASSERT_EQ(range.highest(), range_max(v, first, i)) << n << " " << i;
      ASSERT_EQ(range.lowest(), range_min(v, first, i)) << n << " " << i;
    }
  }
}

// For each (k, d) pair the primary value must be the raw %K over the last k candles from bar k - 1
// on. The outputs list stays empty until d %K values exist, and after that it holds "k" and the
// d-bar simple mean named "d".
TEST(Stochastics, StochasticMatchesRecomputationAndPublishesOnceDExists) {
  const std::vector<Candle> c = random_candles(600);
  const std::vector<double> h = highs_of(c), l = lows_of(c), x = closes_of(c);
  // {1, 1} makes each window one candle, and {5, 9} has a %D span longer than the %K window.
  for (auto [k, d] : {std::pair<size_t, size_t>{1, 1}, {14, 3}, {5, 9}}) {
    // The trace tags a case as k·100 + d, for example 1403 for {14, 3}.
    SCOPED_TRACE(k * 100 + d);
    auto ind = make("Stochastic", {static_cast<double>(k), static_cast<double>(d)});
    std::vector<double> ks;
    for (size_t i = 0; i < c.size(); ++i) {
      const std::optional<double> v = update(*ind, c[i]);
      // %K needs k candles, so with k = 14 the first value comes on bar 13.
      ASSERT_EQ(v.has_value(), i + 1 >= k) << i;
      if (!v) continue;
      const double hh = range_max(h, i + 1 - k, i), ll = range_min(l, i + 1 - k, i);
      // A flat window (hh == ll) answers 50 instead of dividing by zero. The exact ASSERT_EQ below
      // holds the indicator to this same order of operations: (x - ll)·100 / (hh - ll).
      ks.push_back(hh == ll ? 50.0 : (x[i] - ll) * 100.0 / (hh - ll));
      ASSERT_EQ(*v, ks.back()) << i;
      const auto out = ind->outputs();
      // With k = 14 and d = 3 the third %K arrives on bar 15, and that is the first bar with
      // outputs.
      if (ks.size() < d) {
        ASSERT_TRUE(out.empty()) << i;
        continue;
      }
      double sum = 0.0;
      // This sums the newest d %K values, oldest first.
      for (size_t j = ks.size() - d; j < ks.size(); ++j) sum += ks[j];
      ASSERT_EQ(out.size(), 2u);
      EXPECT_EQ(out[0].name, "k");
      EXPECT_EQ(out[0].value, *v);
      EXPECT_EQ(out[1].name, "d");
      // The %D check allows a 1e-12 slack, while %K itself is compared exactly.
      ASSERT_NEAR(out[1].value, sum / static_cast<double>(d), 1e-12) << i;
    }
  }
  // 16 = 14 + 3 - 1, the bar on which %D first exists.
  EXPECT_EQ(make("Stochastic", {14, 3})->warmup_period(), 16u);
}

// With k = 3 and d = 2 the first two bars have no %K. Bars 3 and 4 take the flat-window answer 50,
// and %D averages two 50s.
TEST(Stochastics, StochasticOfFlatCandlesIsFifty) {
  auto ind = make("Stochastic", {3, 2});
  const Series s = run_candles(*ind, {close_only(5), close_only(5), close_only(5), close_only(5)});
  EXPECT_EQ(s, (Series{{}, {}, 50.0, 50.0}));
  EXPECT_EQ(ind->outputs()[1].value, 50.0);
}

// Typical price per candle, (high + low + close) / 3, which is the input to every CCI reference.
std::vector<double> typicals_of(const std::vector<Candle>& c) {
  std::vector<double> v;
  for (const Candle& k : c) v.push_back((k.high + k.low + k.close) / 3.0);
  return v;
}

// Reference CCI is (t - mean) / (0.015 · mean absolute deviation) over the last n typical prices,
// and there is no value before the n-th bar.
Series reference_cci(const std::vector<double>& t, size_t n) {
  Series out;
  const double nd = static_cast<double>(n);
  for (size_t i = 0; i < t.size(); ++i) {
    if (i + 1 < n) {
      out.push_back(std::nullopt);
      continue;
    }
    double sum = 0.0, dev = 0.0;
    // Two passes are needed: the mean first, then the deviation about that mean.
    for (size_t k = i + 1 - n; k <= i; ++k) sum += t[k];
    const double mean = sum / nd;
    for (size_t k = i + 1 - n; k <= i; ++k) dev += std::fabs(t[k] - mean);
    const double md = dev / nd;
    // A mean deviation of at most 16 double epsilons times max(|mean|, 1) counts as flat and
    // answers 0. Near a mean of 0.1 that threshold is about 3.6e-15, so the residue from an
    // ulp-off mean never gets divided.
    out.push_back(md <= 16 * 2.220446049250313e-16 * std::max(std::fabs(mean), 1.0)
                      ? 0.0
                      : (t[i] - mean) / (md * 0.015));
  }
  return out;
}

// Adaptive CCI measures deviation about a moving centre c rather than the window mean. c is seeded
// with the simple mean on the n-th bar and then moves toward the newest typical price by speed
// squared.
Series reference_adaptive_cci(const std::vector<double>& t, size_t n) {
  Series out;
  const double nd = static_cast<double>(n);
  // c carries over from bar to bar, so every value depends on the whole history since the seed.
  double c = 0.0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (i + 1 < n) {
      out.push_back(std::nullopt);
      continue;
    }
    const size_t first = i + 1 - n;
    if (i + 1 == n) {
      double sum = 0.0;
      for (size_t k = first; k <= i; ++k) sum += t[k];
      c = sum / nd;
    } else {
      double noise = 0.0;
      // Noise is the sum of the n - 1 absolute steps inside the window.
      for (size_t k = first + 1; k <= i; ++k) noise += std::fabs(t[k] - t[k - 1]);
      // The efficiency ratio is net move over noise, capped at 1. A window with no steps has noise
      // 0 and takes ratio 0, the slowest speed.
      const double er = noise == 0.0 ? 0.0 : std::min(std::fabs(t[i] - t[first]) / noise, 1.0);
      // Speed runs from 2/31 at ratio 0 to 2/3 at ratio 1. Squared, that gives a step factor from
      // about 0.0042 to about 0.444.
      const double speed = er * (2.0 / 3.0 - 2.0 / 31.0) + 2.0 / 31.0;
      c += speed * speed * (t[i] - c);
    }
    double dev = 0.0;
    // Deviation is taken about c, not about the window mean.
    for (size_t k = first; k <= i; ++k) dev += std::fabs(t[k] - c);
    const double md = dev / nd;
    // This uses the same flat threshold as reference_cci, scaled by |c|.
    out.push_back(md <= 16 * 2.220446049250313e-16 * std::max(std::fabs(c), 1.0)
                      ? 0.0
                      : (t[i] - c) / (0.015 * md));
  }
  return out;
}

// Position within the range of the last k present values, 0 to 100.
Series reference_stochastic_of(const Series& s, size_t k) {
  // Only present values enter v. An absent input answers nothing and does not occupy a slot of the
  // window.
  Series out;
  std::vector<double> v;
  for (const auto& x : s) {
    if (x) v.push_back(*x);
    // There is no answer on an absent input, nor before k present values have been seen.
    if (!x || v.size() < k) {
      out.push_back(std::nullopt);
      continue;
    }
    // The span covers the last k present values, for example indices 5..9 when v holds 10 values
    // and k is 5.
    const double hi = range_max(v, v.size() - k, v.size() - 1);
    const double lo = range_min(v, v.size() - k, v.size() - 1);
    out.push_back(hi - lo == 0.0 ? 50.0 : (v.back() - lo) / (hi - lo) * 100.0);
  }
  return out;
}

// Seeded Ema of the present values of a series.
Series reference_ema(const Series& s, size_t n) {
  // For example, n = 3 gives alpha 0.5 and n = 4 gives 0.4.
  const double alpha = 2.0 / (static_cast<double>(n) + 1.0);
  Series out;
  double sum = 0.0, value = 0.0;
  // count counts only present values, so absent bars neither seed nor step the average.
  size_t count = 0;
  for (const auto& x : s) {
    if (!x) {
      out.push_back(std::nullopt);
      continue;
    }
    // The first n present values are summed, and the n-th of them turns the sum into the
    // simple-mean seed.
    if (++count <= n) {
      sum += *x;
      if (count < n) {
        out.push_back(std::nullopt);
        continue;
      }
      value = sum / static_cast<double>(n);
    } else {
      // The Smi and Kase checks compare with tolerance 0, so the indicator must round exactly like
      // this fma form.
      value = std::fma(alpha, *x, (1.0 - alpha) * value);
    }
    out.push_back(value);
  }
  return out;
}

// Williams %R, the SMI difference and range, and the Kase raw stochastic are built by hand over
// each window. The indicators are then compared against these and against the CCI references.
TEST(Stochastics, ChannelAndRangeOscillatorsMatchRecomputations) {
  const std::vector<Candle> c = random_candles(800, 5);
  const std::vector<double> h = highs_of(c), l = lows_of(c), x = closes_of(c), t = typicals_of(c);
  for (size_t n : {2, 3, 14, 20}) {
    SCOPED_TRACE(n);
    const double nd = static_cast<double>(n);
    Series wr, smi_diff, smi_range, kase_raw;
    for (size_t i = 0; i < c.size(); ++i) {
      // Before the window of n is full, every hand series stays absent.
      if (i + 1 < n) {
        wr.push_back(std::nullopt), smi_diff.push_back(std::nullopt);
        smi_range.push_back(std::nullopt), kase_raw.push_back(std::nullopt);
        continue;
      }
      const double hh = range_max(h, i + 1 - n, i), ll = range_min(l, i + 1 - n, i);
      // A close at the high gives 0 and a close at the low gives -100. A flat window answers -50.
      wr.push_back(hh == ll ? -50.0 : (hh - x[i]) * -100.0 / (hh - ll));
      // This is the distance of the close from the midpoint of the window's range.
      smi_diff.push_back(x[i] - (hh + ll) * 0.5);
      smi_range.push_back(hh - ll);
      kase_raw.push_back(hh > ll ? 100.0 * (x[i] - ll) / (hh - ll) : 50.0);
    }
    expect_series_near(run_candles(*make("WilliamsR", {nd}), c), wr, 0.0);
    // Only Cci gets a 1e-9 slack; the other comparisons here are exact.
    expect_series_near(run_candles(*make("Cci", {nd}), c), reference_cci(t, n), 1e-9);
    expect_series_near(run_candles(*make("AdaptiveCci", {nd}), c), reference_adaptive_cci(t, n), 0.0);
    // Near-equal CCI values rank by their last bits: take the Cci's own.
    expect_series_near(run_candles(*make("StochasticCci", {nd}), c),
                       reference_stochastic_of(run_candles(*make("Cci", {nd}), c), n), 0.0);

    // The difference and the range pass through a seeded EMA of 3 and then one of 4. The first
    // smoothed value lands on bar n - 1 + 2 + 3 = n + 4.
    const Series d = reference_ema(reference_ema(smi_diff, 3), 4);
    const Series r = reference_ema(reference_ema(smi_range, 3), 4);
    Series smi;
    for (size_t i = 0; i < c.size(); ++i) {
      // SMI is 100·D / (R/2), and it is absent where D is absent or R is not positive. d and r
      // share one presence pattern because they are built the same way.
      smi.push_back(d[i] && *r[i] > 0 ? std::optional<double>(100.0 * *d[i] / (0.5 * *r[i])) : std::nullopt);
    }
    expect_series_near(run_candles(*make("Smi", {nd, 3, 4}), c), smi, 0.0);

    // fast is the EMA 3 of the raw value, and slow is the EMA 3 of fast.
    const Series fast = reference_ema(kase_raw, 3);
    const Series slow = reference_ema(fast, 3);
    auto kase = make("KasePermissionStochastic", {nd, 3});
    for (size_t i = 0; i < c.size(); ++i) {
      const std::optional<double> v = update(*kase, c[i]);
      // The primary value appears only once slow exists, so bars with fast but no slow answer
      // nothing.
      ASSERT_EQ(v.has_value(), slow[i].has_value()) << i;
      if (!v) continue;
      // The primary value is the fast line, and the outputs carry both lines.
      ASSERT_EQ(*v, *fast[i]) << i;
      const auto out = kase->outputs();
      ASSERT_EQ(out.size(), 2u);
      EXPECT_EQ(out[0].name, "fast");
      EXPECT_EQ(out[1].name, "slow");
      ASSERT_EQ(out[1].value, *slow[i]) << i;
    }
  }
}

// The closes pass through a one-pole high-pass, then a two-pole smoother, then a stochastic over n
// scaled to -1..1. The result is averaged with the previous bar's raw stochastic.
TEST(Stochastics, EhlersStochasticOfTheRoofedClose) {
  const std::vector<double> x = random_closes(600, 9);
  // theta belongs to a period of 48 bars.
  const double theta = 2.0 * std::numbers::pi / 48.0;
  const double alpha = (std::cos(theta) + std::sin(theta) - 1.0) / std::cos(theta);
  const double r = 4.442882938158366 / 10.0, a = std::exp(-r);
  // c1 = 1 - c2 - c3 makes the smoother's coefficients sum to 1.
  const double c2 = 2.0 * a * std::cos(r), c3 = -a * a, c1 = 1.0 - c2 - c3;
  std::vector<double> hp, f;
  for (size_t i = 0; i < x.size(); ++i) {
    // The high-pass starts at 0 on the first bar and then filters the close-to-close change.
    hp.push_back(i == 0 ? 0.0 : (1.0 - alpha / 2.0) * (x[i] - x[i - 1]) + (1.0 - alpha) * hp[i - 1]);
    // The first two bars copy hp through. Later bars feed the mean of the last two hp values into
    // the recursion.
    f.push_back(i < 2 ? hp[i] : c1 * ((hp[i] + hp[i - 1]) * 0.5) + c2 * f[i - 1] + c3 * f[i - 2]);
  }
  // n = 1 gives a single-value window every bar, so every raw stochastic is 0.
  for (size_t n : {1, 5, 20}) {
    Series expected;
    // previous holds the raw stochastic of the bar before, not the averaged output.
    std::optional<double> previous;
    for (size_t i = 0; i < x.size(); ++i) {
      if (i + 1 < n) {
        expected.push_back(std::nullopt);
        continue;
      }
      const double hh = range_max(f, i + 1 - n, i), ll = range_min(f, i + 1 - n, i);
      // A flat window answers 0, the middle of -1..1.
      const double stoch = hh - ll > 0 ? 2.0 * (f[i] - ll) / (hh - ll) - 1.0 : 0.0;
      // The first stochastic has no predecessor and is taken as it is.
      expected.push_back(previous ? (stoch + *previous) * 0.5 : stoch);
      previous = stoch;
    }
    expect_series_near(run_closes(*make("EhlersStochastic", {static_cast<double>(n)}), x), expected, 0.0);
  }
}

TEST(Stochastics, FlatWindowsAnswerTheirNeutralValue) {
  // n equal typical prices whose sum/n is an ulp off: the mean deviation is
  // rounding noise, not a move, so the channel indices answer 0.
  // (Seven times 0.1 summed and divided by 7 is 0.1 + 1 ulp.)
  for (double p : {0.1, 0.7, 3.3, 101.7}) {
    SCOPED_TRACE(p);
    // 14 equal candles with a window of 7 give eight full windows.
    const std::vector<Candle> flat(14, close_only(p));
    // back() is an optional, so an absent answer fails this comparison too.
    EXPECT_EQ(run_candles(*make("Cci", {7}), flat).back(), 0.0);
    EXPECT_EQ(run_candles(*make("AdaptiveCci", {7}), flat).back(), 0.0);
    // The CCI of flat input is 0 on every bar, and a flat CCI window takes the stochastic's
    // midpoint, 50.
    EXPECT_EQ(run_candles(*make("StochasticCci", {7}), flat).back(), 50.0);
    EXPECT_EQ(run_candles(*make("WilliamsR", {3}), flat).back(), -50.0);
    EXPECT_EQ(run_candles(*make("KasePermissionStochastic", {2, 2}), flat).back(), 50.0);
    // No range ever: Smi has no value to repeat.
    EXPECT_FALSE(run_candles(*make("Smi", {2, 2, 2}), flat).back());
  }
  // A flat stretch after movement, reached through the running sum.
  std::vector<Candle> c = random_candles(50, 2);
  // The last 13 windows of 7 lie wholly inside the 20 equal candles.
  for (int i = 0; i < 20; ++i) c.push_back(close_only(0.7));
  EXPECT_EQ(run_candles(*make("Cci", {7}), c).back(), 0.0);
}

// With all three periods at 1, the first candle gives D = 1 and R = 2. The second candle has no
// range and is expected to repeat that first value.
TEST(Stochastics, SmiRepeatsItsValueWhenTheRangeVanishes) {
  // Ranges 2 then 0 forever: R decays but stays positive, so values go on;
  // a window whose smoothed range reaches 0 only repeats.
  auto smi = make("Smi", {1, 1, 1});
  // 100·1 / (0.5·2) = 100.
  EXPECT_EQ(update(*smi, candle(1, 2, 0, 2)), 100.0 * 1.0 / (0.5 * 2.0));
  // The expected value is the same as on the bar before.
  EXPECT_EQ(update(*smi, close_only(1)), 100.0 * 1.0 / (0.5 * 2.0));
}

}  // namespace
}  // namespace ostrel::testing
