// Window oscillators with a bounded range against plain recomputations, and
// their flat-window fallbacks.

#include <gtest/gtest.h>

#include <algorithm>

#include "momentum/momentum_testing.hpp"

namespace ostrel::testing {
namespace {

// Candles that move, then stand still: running sums must come back to exact
// zeros so that the flat fallbacks are taken.
std::vector<Candle> moving_then_flat(size_t flat) {
  std::vector<Candle> candles = random_candles(40, 5);
  for (size_t i = 0; i < flat; ++i) candles.push_back(candle(100.3, 100.3, 100.3, 100.3));
  return candles;
}

// Each indicator is fed the same random candles, and every output is checked against a sum rebuilt
// from scratch over its window. The reference only ever adds things up; it never subtracts, so it
// carries none of a running sum's rounding drift.
TEST(BoundedOscillators, BodyAndRangeSumsMatchPlainSums) {
  const std::vector<Candle> c = random_candles(300);
  // Window length shared by IntradayMomentumIndex and Rvi below; the UltimateOscillator carries
  // its own three lengths.
  const size_t n = 9;
  auto imi = make("IntradayMomentumIndex", {9});
  auto rvi = make("Rvi", {9});
  // The lengths are deliberately not in ascending order: the expected value weighs them by
  // position, not by size.
  auto uo = make("UltimateOscillator", {14, 7, 28});
  for (size_t i = 0; i < c.size(); ++i) {
    SCOPED_TRACE(i);
    const auto v_imi = update(*imi, c[i]);
    const auto v_rvi = update(*rvi, c[i]);
    const auto v_uo = update(*uo, c[i]);
    // The first value comes on bar n (i = n − 1), once the window holds n bodies.
    ASSERT_EQ(v_imi.has_value(), i + 1 >= n);
    if (v_imi) {
      double g = 0.0, l = 0.0;
      // Each candle's body goes to the gain side when the close is above the open, otherwise to
      // the loss side. A doji adds zero to both.
      for (size_t k = i + 1 - n; k <= i; ++k) {
        g += std::max(c[k].close - c[k].open, 0.0);
        l += std::max(c[k].open - c[k].close, 0.0);
      }
      // For example, g = 3 and l = 1 give 100·3/4 = 75.
      ASSERT_NEAR(*v_imi, 100.0 * g / (g + l), 1e-9);
    }
    // Each windowed term looks 3 bars back, so the first value needs n + 3 bars. With n = 9 that
    // is i = 11, where j starts at 3 and c[j − 3] is c[0].
    ASSERT_EQ(v_rvi.has_value(), i + 1 >= n + 3);
    if (v_rvi) {
      double sn = 0.0, sd = 0.0;
      for (size_t j = i + 1 - n; j <= i; ++j) {
        // Closes minus opens, weighted 1-2-2-1 over 6 across the last four bars.
        sn += (c[j - 3].close - c[j - 3].open + 2.0 * (c[j - 2].close - c[j - 2].open) +
               2.0 * (c[j - 1].close - c[j - 1].open) + (c[j].close - c[j].open)) / 6.0;
        // The same 1-2-2-1 weighting applied to high minus low. The result is a ratio of the two
        // window sums, not a sum of per-bar ratios.
        sd += (c[j - 3].high - c[j - 3].low + 2.0 * (c[j - 2].high - c[j - 2].low) +
               2.0 * (c[j - 1].high - c[j - 1].low) + (c[j].high - c[j].low)) / 6.0;
      }
      ASSERT_NEAR(*v_rvi, sn / sd, 1e-9);
    }
    // The longest length is 28 and each bar also reads the previous close, so 29 bars are needed:
    // the first value comes at i = 28.
    ASSERT_EQ(v_uo.has_value(), i >= 28);
    if (v_uo) {
      // Buying pressure over true range for the last len bars. The previous close extends the
      // bar's low downward and its high upward.
      auto ratio = [&](size_t len) {
        double bp = 0.0, tr = 0.0;
        for (size_t k = i + 1 - len; k <= i; ++k) {
          const double low = std::min(c[k].low, c[k - 1].close);
          bp += c[k].close - low;
          tr += std::max(c[k].high, c[k - 1].close) - low;
        }
        return bp / tr;
      };
      // #0 weighs 4, #1 weighs 2, #2 weighs 1, whatever their order.
      ASSERT_NEAR(*v_uo, (4.0 * ratio(14) + 2.0 * ratio(7) + ratio(28)) * 100.0 / 7.0, 1e-9);
    }
  }
}

// Each case runs 40 moving candles and then 40 flat ones. The last output must equal the listed
// fallback exactly, not merely come close to it.
TEST(BoundedOscillators, FlatWindowsTakeTheirFallbacksExactly) {
  const std::vector<Candle> c = moving_then_flat(40);
  const std::vector<double> x = closes_of(c);
  // type and params pick the indicator; flat is the value its fallback must give once the whole
  // window is flat.
  const struct {
    const char* type;
    std::vector<double> params;
    double flat;
  } cases[] = {
      {"IntradayMomentumIndex", {5}, 50.0},
      {"UltimateOscillator", {3, 5, 7}, 50.0},  // (2 + 1 + 0.5)·100/7
      {"Tii", {4, 6}, 50.0},
      {"Cmo", {6}, 0.0},
      {"CorrelationTrendIndicator", {5}, 0.0},
      {"ProjectionOscillator", {5}, 50.0},
      {"CenterOfGravity", {5}, 0.0},  // (n + 1)/2 − Σ(i + 1)/n
      {"DynamicMomentumIndex", {14}, 50.0},
  };
  for (const auto& k : cases) {
    auto ind = make(k.type, k.params);
    // EXPECT_EQ rather than a tolerance: a leftover residue in a running sum would give a
    // near-zero ratio instead of the fallback.
    EXPECT_EQ(run_candles(*ind, c).back(), k.flat) << k.type;
  }
  // Tii's average of a flat window is the flat value itself: however the
  // series arrived there, the deviations are exact zeros and the value is 50.
  for (uint64_t seed = 1; seed < 40; ++seed) {
    // Different random paths that each end at a different price. The flat stretch repeats that
    // last close, so there is no jump into it.
    std::vector<Candle> walk = random_candles(37, seed);
    const double last = walk.back().close;
    for (int i = 0; i < 20; ++i) walk.push_back(candle(last, last, last, last));
    // 20 flat bars cover the 7-bar average plus 6 deviations, so every deviation in the final
    // window comes from a flat average.
    auto tii = make("Tii", {7, 6});
    EXPECT_EQ(run_candles(*tii, walk).back(), 50.0) << seed;
  }
  // Pgo over candles without range never has a scale: nothing at all.
  auto pgo = make("Pgo", {3});
  // All ten candles have open, high, low and close equal, so no bar has range. Every output,
  // including the warm-up ones, must be empty.
  for (const auto& v : run_candles(*pgo, std::vector<Candle>(10, candle(5, 5, 5, 5)))) {
    EXPECT_FALSE(v);
  }
  // Rvi keeps its last result once the window has no range left.
  auto rvi = make("Rvi", {4});
  // 80 bars: the last 40 are flat.
  const Series s = run_candles(*rvi, c);
  ASSERT_TRUE(s.back());
  // s[size − 20] is already 20 bars into the flat stretch, well past the 4-bar window and its
  // 3-bar look-back, so from there on the held value must not change.
  EXPECT_EQ(s.back(), s[s.size() - 20]);
  // Comparing against a bar from the moving part shows the held value is a real result, not a
  // constant the indicator gives everywhere.
  EXPECT_NE(s.back(), s[30]);
}

// Four window indicators are compared with ASSERT_EQ. The reference therefore has to follow the
// same order of floating-point operations, not merely the same formula.
TEST(BoundedOscillators, PositionAndCorrelationOverTheWindow) {
  const std::vector<Candle> c = random_candles(200);
  const std::vector<double> x = closes_of(c);
  for (size_t n : {2, 5, 16}) {
    SCOPED_TRACE(n);
    auto cog = make("CenterOfGravity", {double(n)});
    auto cti = make("CorrelationTrendIndicator", {double(n)});
    auto fisher = make("FisherTransform", {double(n)});
    auto po = make("ProjectionOscillator", {double(n)});
    // Recursive state of the Fisher reference, carried from bar to bar across the loop.
    double v = 0.0, f = 0.0;
    const double N = double(n);
    for (size_t i = 0; i < x.size(); ++i) {
      const auto a = update(*cog, c[i]), b = update(*cti, c[i]), d = update(*fisher, c[i]),
                 e = update(*po, c[i]);
      ASSERT_EQ(a.has_value(), i + 1 >= n);
      ASSERT_EQ(b.has_value(), i + 1 >= n);
      ASSERT_EQ(d.has_value(), i + 1 >= n);
      ASSERT_EQ(e.has_value(), i + 1 >= n);
      if (i + 1 < n) continue;
      const size_t first = i + 1 - n;
      double num = 0.0, den = 0.0;
      // k = 0 is the newest close and gets weight 1; the oldest gets weight n. For n = 2 with
      // equal closes, 1.5 − 3a/2a = 0.
      for (size_t k = 0; k < n; ++k) {
        num += double(k + 1) * x[i - k];
        den += x[i - k];
      }
      ASSERT_EQ(*a, (N + 1.0) / 2.0 - num / den);
      double sum = 0.0;
      for (size_t k = first; k <= i; ++k) sum += x[k];
      // Deviations are taken from the window mean. sd should be near zero but is kept in the
      // formula, just as the indicator keeps it.
      const double m = sum / N;
      double sd = 0.0, sd2 = 0.0, sid = 0.0;
      for (size_t k = 0; k < n; ++k) {
        const double dd = x[first + k] - m;
        sd += dd;
        sd2 += dd * dd;
        sid += double(k) * dd;
      }
      // Closed forms for Σk and Σk² over k = 0..n−1; for n = 5 they are 10 and 30.
      const double si = N * (N - 1) / 2, si2 = N * (N - 1) * (2 * N - 1) / 6;
      const double D = (N * si2 - si * si) * (N * sd2 - sd * sd);
      // Pearson correlation of close against bar index. The clamp absorbs rounding that could push
      // the result past ±1.
      ASSERT_EQ(*b, std::clamp((N * sid - si * sd) / std::sqrt(D), -1.0, 1.0));
      double hi = -INFINITY, lo = INFINITY;
      for (size_t k = first; k <= i; ++k) hi = std::max(hi, x[k]), lo = std::min(lo, x[k]);
      // Position of the close in the window's range, mapped to [−1, 1]. A window with no range
      // gives 0.
      const double raw = hi - lo > 0 ? 2.0 * (x[i] - lo) / (hi - lo) - 1.0 : 0.0;
      // The clamp to ±0.999 keeps the log finite: at 0.999 its argument is 1999.
      v = std::clamp(0.67 * v + 0.33 * raw, -0.999, 0.999);
      f = 0.5 * std::log((1.0 + v) / (1.0 - v)) + 0.5 * f;
      ASSERT_EQ(*d, f);
      // Least-squares slope of get() against bar index over the window, oldest bar at k = 0. With
      // n = 1 the denominator would be 0, which is why the sizes here start at 2.
      auto slope = [&](auto get) {
        double s = 0.0;
        for (size_t k = first; k <= i; ++k) s += get(c[k]);
        const double mean = s / N;
        double sdv = 0.0, sidv = 0.0;
        for (size_t k = 0; k < n; ++k) {
          sdv += get(c[first + k]) - mean;
          sidv += double(k) * (get(c[first + k]) - mean);
        }
        return (N * sidv - si * sdv) / (N * si2 - si * si);
      };
      const double sh = slope([](const Candle& q) { return q.high; });
      const double sl = slope([](const Candle& q) { return q.low; });
      double upper = -INFINITY, lower = INFINITY;
      for (size_t k = 0; k < n; ++k) {
        // Each bar's high and low are projected forward n − 1 − k bars along their own slope,
        // reaching the newest bar. The band is the outermost of these projections.
        upper = std::max(upper, c[first + k].high + sh * double(n - 1 - k));
        lower = std::min(lower, c[first + k].low + sl * double(n - 1 - k));
      }
      ASSERT_EQ(*e, 100.0 * (c[i].close - lower) / (upper - lower));
    }
  }
  // One bar has no slope: the band is the bar's own range.
  auto po = make("ProjectionOscillator", {1});
  // candle(open, high, low, close): with no slope the band is 8..12, so the value is 100·(11 −
  // 8)/4 = 75.
  EXPECT_EQ(update(*po, candle(10, 12, 8, 11)), 75.0);
}

TEST(BoundedOscillators, TiiAndUniversalOscillator) {
  const std::vector<double> x = random_closes(300);
  {
    Feed sma("Sma", {6});
    auto tii = make("Tii", {6, 10});
    std::vector<double> d;
    for (double v : x) {
      std::optional<double> expected;
      if (auto s = sma(v)) {
        // A deviation is recorded only once the 6-bar average exists, so Tii's 10-deviation window
        // starts counting after the average's own warm-up.
        d.push_back(v - *s);
        if (d.size() >= 10) {
          double p = 0.0, q = 0.0;
          // Positive deviations add to p; zero and negative ones add their magnitude to q.
          for (size_t k = d.size() - 10; k < d.size(); ++k) (d[k] > 0 ? p : q) += std::fabs(d[k]);
          // For example, p = 3 and q = 1 give 75.
          expected = p * 100.0 / (p + q);
        }
      }
      const auto got = update(*tii, close_only(v));
      ASSERT_EQ(got.has_value(), expected.has_value());
      if (got) ASSERT_NEAR(*got, *expected, 1e-9);
    }
  }
  {
    // Two-pole filter coefficients derived from the period 12. c1 is chosen so that c1 + c2 + c3 =
    // 1, which makes a constant input come out unchanged.
    const double r = 4.442882938158366 / 12.0, a = std::exp(-r);
    const double c2 = 2.0 * a * std::cos(r), c3 = -(a * a), c1 = 1.0 - c2 - c3;
    auto uo = make("UniversalOscillator", {12});
    std::vector<double> w, f;
    double peak = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
      std::optional<double> expected;
      // The first input comes on the third bar: half the change of the close over two bars.
      if (i >= 2) {
        w.push_back((x[i] - x[i - 2]) * 0.5);
        const size_t k = w.size() - 1;
        // The first two filtered values pass w through unchanged, because there is no earlier
        // feedback yet.
        const double filt = k < 2 ? w[k] : c1 * ((w[k] + w[k - 1]) * 0.5) + c2 * f[k - 1] + c3 * f[k - 2];
        f.push_back(filt);
        // The peak decays by a factor of 0.991 per bar unless |filt| is larger. A peak of zero
        // gives an output of 0 instead of dividing by it.
        peak = std::max(std::fabs(filt), 0.991 * peak);
        expected = peak == 0.0 ? 0.0 : std::clamp(filt / peak, -1.0, 1.0);
      }
      ASSERT_EQ(update(*uo, close_only(x[i])), expected) << i;
    }
  }
}

TEST(BoundedOscillators, DynamicMomentumLookBackFollowsVolatility) {
  const std::vector<double> x = random_closes(300, 3);
  auto dmi = make("DynamicMomentumIndex", {14});
  std::vector<double> sds;
  for (size_t i = 0; i < x.size(); ++i) {
    std::optional<double> expected;
    // Population standard deviation (dividing by 5) of the last 5 closes, first available at i =
    // 4.
    if (i >= 4) {
      double m = 0.0;
      for (size_t k = i - 4; k <= i; ++k) m += x[k] / 5.0;
      double var = 0.0;
      for (size_t k = i - 4; k <= i; ++k) var += (x[k] - m) * (x[k] - m) / 5.0;
      sds.push_back(std::sqrt(var));
    }
    // i ≥ 30 lets the look-back reach its cap of 30 moves, each of which reads x[k − 1]. The first
    // value is therefore on bar 31.
    if (i >= 30 && sds.size() >= 10) {
      double avg = 0.0;
      for (size_t k = sds.size() - 10; k < sds.size(); ++k) avg += sds[k] / 10.0;
      // Current volatility against its 10-bar average sets the look-back. Twice the average gives
      // round(7) = 7; half the average gives 28. The result is clamped to 5..30.
      const double p = std::clamp(std::round(14.0 / (sds.back() / avg)), 5.0, 30.0);
      double up = 0.0, down = 0.0;
      for (size_t k = i + 1 - size_t(p); k <= i; ++k) {
        const double ch = x[k] - x[k - 1];
        (ch > 0 ? up : down) += std::fabs(ch);
      }
      // 100·up/(up + down) over the last p moves.
      expected = 100.0 * up / (up + down);
    }
    const auto got = update(*dmi, close_only(x[i]));
    ASSERT_EQ(got.has_value(), expected.has_value()) << i;
    if (got) ASSERT_NEAR(*got, *expected, 1e-9) << i;
  }
}

}  // namespace
}  // namespace ostrel::testing
