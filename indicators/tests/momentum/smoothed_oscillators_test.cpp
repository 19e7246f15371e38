// Oscillators built from chains of averages, against recompositions from the
// Ema, Sma, Rsi, Alligator and MacdIndicator types.

#include <gtest/gtest.h>

#include <algorithm>

#include "momentum/momentum_testing.hpp"

namespace ostrel::testing {
namespace {

// The reference rebuilds each stage by hand. Percent changes are seeded by their plain mean at the
// 35th change, then smoothed with weight 2/35. The result times ten is seeded at its 20th value,
// then smoothed with 2/20. The first output therefore comes at bar 54.
TEST(SmoothedOscillators, PmoSmoothsThePercentChangeTwice) {
  std::vector<double> x = random_closes(300);
  // The change into bar 100 is −100%. The change out of bar 100 divides by zero, so the reference
  // maps it to 0.
  x[100] = 0.0;  // the change after a zero close counts as 0
  const double a1 = 2.0 / 35.0, a2 = 2.0 / 20.0;
  std::vector<double> rocs, tens;
  double s1 = 0.0, s2 = 0.0;
  auto pmo = make("Pmo", {35, 20});
  for (size_t i = 0; i < x.size(); ++i) {
    std::optional<double> expected;
    if (i > 0) {
      rocs.push_back(x[i - 1] == 0.0 ? 0.0 : (x[i] / x[i - 1] - 1.0) * 100.0);
      if (rocs.size() == 35) {
        double sum = 0.0;
        for (double r : rocs) sum += r;
        s1 = sum / 35.0;
      } else if (rocs.size() > 35) {
        s1 = a1 * rocs.back() + (1.0 - a1) * s1;
      }
      if (rocs.size() >= 35) {
        tens.push_back(s1 * 10.0);
        if (tens.size() == 20) {
          double sum = 0.0;
          for (double t : tens) sum += t;
          s2 = sum / 20.0;
        } else if (tens.size() > 20) {
          s2 = a2 * tens.back() + (1.0 - a2) * s2;
        }
        if (tens.size() >= 20) expected = s2;
      }
    }
    // Optionals are compared exactly, so the missing values during warm-up must match too. The
    // arithmetic must agree to the last bit.
    ASSERT_EQ(update(*pmo, close_only(x[i])), expected) << i;
  }
}

TEST(SmoothedOscillators, DpoSubtractsTheMeanOfTheNewestNCloses) {
  const std::vector<double> x = random_closes(200);
  for (size_t n : {1, 2, 3, 4, 20}) {
    SCOPED_TRACE(n);
    // k is the lag and length is the first bar count with an output; length ≥ k + 1 keeps x[i − k]
    // in range. For n = 1, k = 1 and length = 2. For n = 4, k = 3 and length = 4. For n = 20, k =
    // 11 and length = 20.
    const size_t k = n / 2 + 1, length = std::max(n, n / 2 + 2);
    Feed sma("Sma", {double(n)});
    auto dpo = make("Dpo", {double(n)});
    for (size_t i = 0; i < x.size(); ++i) {
      const auto mean = sma(x[i]);
      std::optional<double> expected;
      // length ≥ n, so the Sma mean is present whenever an output is expected.
      if (i + 1 >= length) expected = x[i - k] - *mean;
      ASSERT_EQ(update(*dpo, close_only(x[i])), expected) << i;
    }
  }
}

TEST(SmoothedOscillators, CandleSmoothings) {
  const std::vector<Candle> c = random_candles(300);
  Feed ha_ema("Ema", {6}), tr_ema("Ema", {8}), sma("Sma", {8});
  auto alligator = make("Alligator", {13, 8, 5});
  auto hao = make("HeikinAshiOscillator", {6});
  auto gator = make("GatorOscillator", {13, 8, 5});
  auto pgo = make("Pgo", {8});
  double ha_open = 0.0, ha_close = 0.0;
  std::optional<double> last_pgo;
  for (size_t i = 0; i < c.size(); ++i) {
    SCOPED_TRACE(i);
    // This line must come before the next one. The new ha_open averages the previous bar's ha_open
    // and ha_close, and the first bar uses (open + close)/2.
    ha_open = i == 0 ? (c[i].open + c[i].close) * 0.5 : (ha_open + ha_close) * 0.5;
    ha_close = (c[i].open + c[i].high + c[i].low + c[i].close) * 0.25;
    ASSERT_EQ(update(*hao, c[i]), ha_ema(ha_close - ha_open));

    const auto lines = update(*alligator, c[i]);
    const auto g = update(*gator, c[i]);
    ASSERT_EQ(g.has_value(), lines.has_value());
    if (g) {
      const auto l = output_values(*alligator);
      ASSERT_EQ(output_values(*gator),
                (std::vector<double>{std::fabs(l[0] - l[1]), -std::fabs(l[1] - l[2])}));
    }

    // True range: the first bar has no previous close, so only high − low is used.
    const double tr = i == 0 ? c[i].high - c[i].low
                             : std::max({c[i].high - c[i].low, std::fabs(c[i].high - c[i - 1].close),
                                         std::fabs(c[i].low - c[i - 1].close)});
    const auto range = tr_ema(tr);
    const auto mean = sma(c[i].close);
    // last_pgo changes only when both feeds have values and the smoothed range is positive.
    // Otherwise the expected Pgo output repeats the previous one, or stays empty before the first.
    if (range && mean && *range > 0.0) last_pgo = (c[i].close - *mean) / *range;
    ASSERT_EQ(update(*pgo, c[i]), last_pgo);
  }
}

TEST(SmoothedOscillators, WaveTrendAndWavePm) {
  const std::vector<Candle> c = random_candles(300);
  {
    Feed esa("Ema", {10}), dev("Ema", {10}), wt1("Ema", {21}), wt2("Sma", {4});
    auto wt = make("WaveTrend", {10, 21, 4});
    for (size_t i = 0; i < c.size(); ++i) {
      const double p = (c[i].high + c[i].low + c[i].close) / 3.0;
      std::optional<double> w1, w2;
      // The nested ifs feed each stage only once the stage before it has a value. ci is the
      // typical price's distance from its average, over 0.015 times the averaged absolute
      // distance. wt1 smooths ci, and wt2 averages wt1.
      if (auto e = esa(p))
        if (auto d = dev(std::fabs(p - *e)))
          if ((w1 = wt1((p - *e) / (0.015 * *d)))) w2 = wt2(*w1);
      const auto v = update(*wt, c[i]);
      ASSERT_EQ(v.has_value(), w2.has_value()) << i;
      if (v) ASSERT_EQ(output_values(*wt), (std::vector<double>{*w1, *w2}));
    }
    // A flat typical price has no channel: ci is 0, not a division by noise.
    auto flat = make("WaveTrend", {3, 3, 2});
    // Flat candles make both the distance and its average 0, and both outputs must come out as
    // exactly 0.
    for (int i = 0; i < 20; ++i) update(*flat, candle(100.3, 100.3, 100.3, 100.3));
    EXPECT_EQ(output_values(*flat), (std::vector<double>{0.0, 0.0}));
  }
  {
    const std::vector<double> x = closes_of(c);
    Feed var("Ema", {7}), pm("Ema", {3});
    auto wave = make("WavePm", {7, 3});
    for (size_t i = 0; i < x.size(); ++i) {
      std::optional<double> expected;
      // The squared change spans seven bars, so nothing is expected before bar 7.
      if (i >= 7) {
        const double q = (x[i] - x[i - 7]) * (x[i] - x[i - 7]);
        // Each squared change is scaled by twice its running average and mapped through 1 −
        // e^(−q/2v) into [0, 1). A zero average gives 0, and the result is smoothed again.
        if (auto v = var(q)) expected = pm(*v > 0.0 ? 1.0 - std::exp(-(q / (2.0 * *v))) : 0.0);
      }
      ASSERT_EQ(update(*wave, close_only(x[i])), expected) << i;
    }
  }
}

TEST(SmoothedOscillators, StcTwoStochasticPasses) {
  const std::vector<double> x = random_closes(400);
  const double f = 0.5;
  Feed fast("Ema", {5}), slow("Ema", {12});
  auto stc = make("Stc", {5, 12, 6, f});
  std::vector<double> macd, d1s;
  std::optional<double> d1, st;
  // The stochastic of the newest c values maps the last value into 0..100 of their range, and a
  // flat window gives 0. For {1, 2, 3, 2, 1, 3}: lo = 1 and hi = 3, so the result is 100·(3 − 1)/2
  // = 100.
  auto stoch = [](const std::vector<double>& w, size_t c) {
    const auto [lo, hi] = std::minmax_element(w.end() - c, w.end());
    return *lo < *hi ? 100.0 * (w.back() - *lo) / (*hi - *lo) : 0.0;
  };
  for (size_t i = 0; i < x.size(); ++i) {
    std::optional<double> expected;
    auto a = fast(x[i]), b = slow(x[i]);
    if (a && b) {
      macd.push_back(*a - *b);
      if (macd.size() >= 6) {
        const double k1 = stoch(macd, 6);
        // The first smoothed value is the raw stochastic. Later ones move a fraction f = 0.5
        // toward it.
        d1 = d1 ? *d1 + f * (k1 - *d1) : k1;
        d1s.push_back(*d1);
        if (d1s.size() >= 6) {
          // The second pass applies the same six-value stochastic and smoothing to the smoothed
          // first pass. An output therefore needs at least 11 MACD values.
          const double k2 = stoch(d1s, 6);
          st = st ? *st + f * (k2 - *st) : k2;
          expected = st;
        }
      }
    }
    ASSERT_EQ(update(*stc, close_only(x[i])), expected) << i;
  }
}

TEST(SmoothedOscillators, ElderImpulseComparesTrendAndHistogram) {
  const std::vector<double> x = random_closes(300);
  Feed trend("Ema", {13});
  auto macd = make("MacdIndicator", {12, 26, 9});
  auto impulse = make("ElderImpulse", {13, 12, 26, 9});
  std::optional<std::pair<double, double>> previous;
  int seen[3] = {0, 0, 0};
  for (size_t i = 0; i < x.size(); ++i) {
    const auto t = trend(x[i]);
    const auto m = update(*macd, close_only(x[i]));
    std::optional<double> expected;
    if (t && m) {
      // Output 2 of MacdIndicator is used as the histogram.
      const double h = output_values(*macd)[2];
      // The first bar on which both the trend and the MACD exist only records them, so it yields
      // no impulse.
      if (previous) {
        expected = (*t > previous->first && h > previous->second)   ? 1.0
                   : (*t < previous->first && h < previous->second) ? -1.0
                                                                    : 0.0;
        // Adding one maps −1, 0 and +1 to slots 0, 1 and 2.
        ++seen[int(*expected) + 1];
      }
      previous = std::pair{*t, h};
    }
    ASSERT_EQ(update(*impulse, close_only(x[i])), expected) << i;
  }
  // A zero in any slot makes the product 0.
  EXPECT_GT(seen[0] * seen[1] * seen[2], 0);  // all three answers occur
}

TEST(SmoothedOscillators, RsiBasedOscillators) {
  const std::vector<double> x = random_closes(400);
  {
    Feed rsi("Rsi", {9}), e1("Ema", {5}), e2("Ema", {3}), sma("Sma", {4});
    auto dosc = make("DerivativeOscillator", {9, 5, 3, 4});
    for (size_t i = 0; i < x.size(); ++i) {
      std::optional<double> expected;
      if (auto r = rsi(x[i]))
        if (auto a = e1(*r))
          if (auto b = e2(*a))
            if (auto s = sma(*b)) expected = *b - *s;
      ASSERT_EQ(update(*dosc, close_only(x[i])), expected) << i;
    }
  }
  {
    const double k = 4.236;
    Feed rsi("Rsi", {6}), ma("Ema", {4}), d1("Ema", {11}), d2("Ema", {11});
    auto qqe = make("Qqe", {6, 4, k});
    std::optional<double> previous;
    double L = 0, S = 0, dir = 1;
    bool bands = false;
    int flips = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      std::optional<double> m_out, trail;
      if (auto r = rsi(x[i]))
        if (auto m = ma(*r)) {
          // d1 needs a previous smoothed RSI, so the band chain starts one bar after m first
          // appears.
          if (previous)
            if (auto a = d1(std::fabs(*m - *previous)))
              if (auto b = d2(*a)) {
                // The band half-width is the doubly smoothed absolute move of m, times k.
                const double p = *previous, lower = *m - *b * k, upper = *m + *b * k;
                if (!bands) {
                  // The first band bar seeds both bands and an upward direction.
                  L = lower, S = upper, dir = 1, bands = true;
                } else {
                  // The lower band only ratchets up while both the current and previous m stay
                  // above it, and the upper band only ratchets down while both stay below.
                  // Otherwise each resets to the fresh band.
                  const double nl = (*m > L && p > L) ? std::max(L, lower) : lower;
                  const double ns = (*m < S && p < S) ? std::min(S, upper) : upper;
                  // Direction turns up when m crosses above the upper band and down when it
                  // crosses below the lower band. Otherwise it keeps its value.
                  const double nd = (p <= S && *m > S) ? 1 : (p >= L && *m < L) ? -1 : dir;
                  flips += nd != dir;
                  L = nl, S = ns, dir = nd;
                }
                m_out = *m;
                // The trail follows the lower band while the direction is up and the upper band
                // while it is down.
                trail = dir > 0 ? L : S;
              }
          // previous advances on every bar that has m, including bars before d2 has a value.
          previous = m;
        }
      const auto v = update(*qqe, close_only(x[i]));
      ASSERT_EQ(v, m_out) << i;
      if (v) ASSERT_EQ(output_values(*qqe), (std::vector<double>{*m_out, *trail})) << i;
    }
    // Requiring more than two reversals makes sure both crossing branches were taken.
    EXPECT_GT(flips, 2);
  }
}

}  // namespace
}  // namespace ostrel::testing
