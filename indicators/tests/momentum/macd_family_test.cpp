// The MACD and exponential-average oscillators against recompositions from the
// Ema and Zlema types.

#include <gtest/gtest.h>

#include "momentum/momentum_testing.hpp"

namespace ostrel::testing {
namespace {

// Reference MACD line and signal for one bar. Both are empty until both averages exist, and the
// signal stays empty during its own warm-up.
struct MacdRef {
  std::optional<double> macd, signal;
};

// Ema(fast) − Ema(slow) of x, fed into signal(·).
template <class Fast, class Slow, class Signal>
std::vector<MacdRef> reference_macd(const std::vector<double>& x, Fast fast, Slow slow,
                                    Signal signal) {
  // The averages are passed in by value and called per input, so each keeps its own state across
  // the whole series.
  std::vector<MacdRef> out;
  for (double v : x) {
    const auto f = fast(v);
    const auto s = slow(v);
    MacdRef r;
    if (f && s) {
      r.macd = *f - *s;
      // The signal average is fed only once a MACD value exists, so its warm-up starts counting on
      // that bar.
      r.signal = signal(*r.macd);
    }
    out.push_back(r);
  }
  return out;
}

TEST(MacdFamily, MatchRecompositionFromEmas) {
  const std::vector<double> x = random_closes(600);
  // The sets include the smallest allowed triple (1, 2, 1) and a wide gap (5, 35).
  for (auto [f, s, g] : {std::tuple{12.0, 26.0, 9.0}, {1.0, 2.0, 1.0}, {5.0, 35.0, 5.0}}) {
    const auto ref = reference_macd(x, Feed("Ema", {f}), Feed("Ema", {s}), Feed("Ema", {g}));
    auto macd = make("MacdIndicator", {f, s, g});
    auto hist = make("MacdHistogram", {f, s, g});
    auto alias = make("Macd", {f, s, g});
    for (size_t i = 0; i < x.size(); ++i) {
      const auto m = update(*macd, close_only(x[i]));
      const auto h = update(*hist, close_only(x[i]));
      // The alias must produce exactly the same value as MacdIndicator on every bar.
      ASSERT_EQ(update(*alias, close_only(x[i])), m);
      // The main output is withheld until the signal is ready, so the warm-up includes the signal
      // average.
      ASSERT_EQ(m.has_value(), ref[i].signal.has_value()) << i;
      ASSERT_EQ(h.has_value(), ref[i].signal.has_value()) << i;
      if (!m) continue;
      ASSERT_EQ(*m, *ref[i].macd);
      ASSERT_EQ(*h, *ref[i].macd - *ref[i].signal);
      // Outputs come in the order MACD line, signal, histogram.
      ASSERT_EQ(output_values(*macd),
                (std::vector<double>{*ref[i].macd, *ref[i].signal, *ref[i].macd - *ref[i].signal}));
    }
  }
}

TEST(MacdFamily, MacdFixUsesFixedFactorsSeededByMeans) {
  const std::vector<double> x = random_closes(300);
  double fast = 0.0, slow = 0.0, fsum = 0.0, ssum = 0.0;
  Feed signal("Ema", {9});
  auto ind = make("MacdFix", {9});
  for (size_t i = 0; i < x.size(); ++i) {
    // Each average is seeded with a plain mean of its first 12 or 26 closes and then runs on fixed
    // factors of 0.15 and 0.075.
    if (i < 12) fsum += x[i];
    if (i < 26) ssum += x[i];
    if (i == 11) fast = fsum / 12.0;
    if (i > 11) fast = 0.15 * x[i] + 0.85 * fast;
    if (i == 25) slow = ssum / 26.0;
    if (i > 25) slow = 0.075 * x[i] + 0.925 * slow;
    std::optional<double> sig;
    // The signal starts at i = 25, the first bar with both averages. Its 9 inputs put the first
    // value at bar 34.
    if (i >= 25) sig = signal(fast - slow);
    const auto v = update(*ind, close_only(x[i]));
    ASSERT_EQ(v.has_value(), sig.has_value()) << i;
    if (v) {
      ASSERT_EQ(*v, fast - slow);
      ASSERT_EQ(output_values(*ind), (std::vector<double>{fast - slow, *sig, fast - slow - *sig}));
    }
  }
}

TEST(MacdFamily, PercentageAndAbsoluteOscillators) {
  const std::vector<double> x = random_closes(400);
  Feed fast("Ema", {5}), slow("Ema", {13}), signal("Ema", {4});
  auto ppo = make("Ppo", {5, 13});
  auto hist = make("PpoHistogram", {5, 13, 4});
  auto apo = make("Apo", {5, 13});
  for (double v : x) {
    const auto f = fast(v), s = slow(v);
    std::optional<double> p, a, h;
    if (f && s) {
      // Percent of the slow average: a fast value of 102 against a slow value of 100 gives 2.
      p = (*f - *s) * 100.0 / *s;
      a = *f - *s;
      // The histogram's signal average is fed the percentage value, not the absolute difference.
      if (auto sg = signal(*p)) h = *p - *sg;
    }
    ASSERT_EQ(update(*ppo, close_only(v)), p);
    ASSERT_EQ(update(*apo, close_only(v)), a);
    ASSERT_EQ(update(*hist, close_only(v)), h);
  }
  // A zero slow average gives 0, not a division by zero.
  auto zero = make("Ppo", {1, 2});
  // The first bar is empty while the 2-bar average warms up.
  EXPECT_EQ(run_closes(*zero, {0.0, 0.0, 0.0}), (Series{std::nullopt, 0.0, 0.0}));
}

TEST(MacdFamily, ZeroLagMacdFromZlemas) {
  const std::vector<double> x = random_closes(400);
  const auto ref = reference_macd(x, Feed("Zlema", {6}), Feed("Zlema", {20}), Feed("Zlema", {7}));
  auto ind = make("ZeroLagMacd", {6, 20, 7});
  // 1-based bar of the first output; 0 means none has appeared yet.
  size_t first = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const auto v = update(*ind, close_only(x[i]));
    ASSERT_EQ(v.has_value(), ref[i].signal.has_value()) << i;
    if (!v) continue;
    if (first == 0) first = i + 1;
    ASSERT_EQ(output_values(*ind),
              (std::vector<double>{*ref[i].macd, *ref[i].signal, *ref[i].macd - *ref[i].signal}));
  }
  EXPECT_EQ(first, ind->warmup_period());  // (20 + 9) + (7 + 3) − 1
}

TEST(MacdFamily, TrixAndTsi) {
  const std::vector<double> x = random_closes(400);
  {
    // Three chained 4-bar averages, each fed only when the one before it has produced a value.
    Feed e1("Ema", {4}), e2("Ema", {4}), e3("Ema", {4});
    auto trix = make("Trix", {4});
    std::optional<double> previous;
    for (size_t i = 0; i < x.size(); ++i) {
      std::optional<double> expected;
      if (auto a = e1(x[i]))
        if (auto b = e2(*a))
          if (auto c = e3(*b)) {
            // The first triple-smoothed value only sets previous. The percent change starts on the
            // bar after it.
            if (previous) expected = (*c - *previous) * 100.0 / *previous;
            previous = c;
          }
      const auto v = update(*trix, close_only(x[i]));
      ASSERT_EQ(v, expected) << i;
      // The chained averages first yield on bar 4, then 7, then 10; the change needs one bar more.
      if (i + 1 < 11) ASSERT_FALSE(v);
      if (i + 1 == 11) ASSERT_TRUE(v);  // 3n − 1
    }
  }
  {
    // The numerator smooths the one-bar change twice; the denominator does the same to its
    // magnitude.
    Feed n1("Ema", {7}), n2("Ema", {3}), d1("Ema", {7}), d2("Ema", {3});
    auto tsi = make("Tsi", {7, 3});
    for (size_t i = 0; i < x.size(); ++i) {
      std::optional<double> expected;
      // A one-bar change needs two closes, so nothing is fed on the first bar.
      if (i > 0) {
        const double m = x[i] - x[i - 1];
        auto a = n1(m), b = d1(std::fabs(m));
        std::optional<double> num, den;
        if (a) num = n2(*a);
        if (b) den = d2(*b);
        if (num && den) expected = *num * 100.0 / *den;
      }
      ASSERT_EQ(update(*tsi, close_only(x[i])), expected) << i;
    }
    // A flat series has no momentum: 0, not 0/0.
    auto flat = make("Tsi", {2, 2});
    // Every change is zero, so both sums are zero.
    EXPECT_EQ(values(run_closes(*flat, {5, 5, 5, 5, 5})).back(), 0.0);
  }
}

TEST(MacdFamily, ElderRayMeasuresHighAndLowFromTheEma) {
  const std::vector<Candle> candles = random_candles(200);
  Feed ema("Ema", {13});
  auto ind = make("ElderRay", {13});
  for (const Candle& c : candles) {
    const auto e = ema(c.close);
    const auto v = update(*ind, c);
    // The indicator yields exactly when the 13-bar average does. Its two outputs are high and low
    // measured from that average.
    ASSERT_EQ(v.has_value(), e.has_value());
    if (v) ASSERT_EQ(output_values(*ind), (std::vector<double>{c.high - *e, c.low - *e}));
  }
}

}  // namespace
}  // namespace ostrel::testing
