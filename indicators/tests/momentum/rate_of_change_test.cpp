// Rates of change, momentum, Chande momentum and the oscillators built from
// simple averages, against plain recomputations.

#include <gtest/gtest.h>

#include <functional>

#include "momentum/momentum_testing.hpp"

namespace ostrel::testing {
namespace {

TEST(RateOfChange, FiveFormsOverTheWindow) {
  std::vector<double> x = random_closes(200);
  // With n = 1 the zero base is hit at i = 51, and with n = 20 at i = 70.
  x[50] = 0.0;  // a zero base 3 bars later
  const struct {
    const char* type;
    std::function<double(double, double)> f;  // (x, o)
    // Whether a zero base gives 0 instead of dividing. Mom only subtracts, so it needs no
    // fallback.
    bool zero_base;
  } forms[] = {
      {"Roc", [](double v, double o) { return (v - o) / o * 100.0; }, true},
      {"Rocp", [](double v, double o) { return (v - o) / o; }, true},
      {"Rocr", [](double v, double o) { return v / o; }, true},
      {"Rocr100", [](double v, double o) { return v / o * 100.0; }, true},
      {"Mom", [](double v, double o) { return v - o; }, false},
  };
  for (const auto& form : forms) {
    for (size_t n : {1, 3, 20}) {
      SCOPED_TRACE(std::string(form.type) + " " + std::to_string(n));
      Series expected;
      for (size_t i = 0; i < x.size(); ++i) {
        // The first n bars are empty; the first value is on bar n + 1.
        if (i < n) expected.push_back(std::nullopt);
        else if (form.zero_base && x[i - n] == 0.0) expected.push_back(0.0);
        else expected.push_back(form.f(x[i], x[i - n]));
      }
      auto ind = make(form.type, {static_cast<double>(n)});
      // A tolerance of zero: the reference must match exactly.
      expect_series_near(run_closes(*ind, x), expected, 0.0);
    }
  }
  auto roc = make("Roc", {1});
  // A zero base with a nonzero close still gives 0.
  EXPECT_EQ(run_closes(*roc, {0.0, 5.0}), (Series{std::nullopt, 0.0}));
}

TEST(RateOfChange, CmoOverTheWindowOfMoves) {
  const std::vector<double> x = random_closes(300);
  for (size_t n : {1, 9, 14}) {
    // The first bar never has a move, so Cmo{n} yields from bar n + 1, including when n = 1.
    Series expected{std::nullopt};
    for (size_t i = 1; i < x.size(); ++i) {
      if (i < n) {
        expected.push_back(std::nullopt);
        continue;
      }
      double g = 0.0, l = 0.0;
      for (size_t k = i + 1 - n; k <= i; ++k) {
        g += std::max(x[k] - x[k - 1], 0.0);
        l += std::max(x[k - 1] - x[k], 0.0);
      }
      // For example, g = 3 and l = 1 give 50.
      expected.push_back(g + l == 0.0 ? 0.0 : (g - l) * 100.0 / (g + l));
    }
    auto ind = make("Cmo", {static_cast<double>(n)});
    expect_series_near(run_closes(*ind, x), expected, 1e-9);
  }
}

TEST(RateOfChange, CmoOfAFlatStretchIsExactlyZero) {
  // Moves that cancel leave residue in a running sum; once the window holds
  // only flat moves the fallback must still be taken.
  std::vector<double> x = {100.1, 100.7, 99.3, 101.9, 100.3};
  // Six flat closes more than fill the 4-move window.
  for (int i = 0; i < 6; ++i) x.push_back(100.3);
  auto ind = make("Cmo", {4});
  const Series s = run_closes(*ind, x);
  EXPECT_EQ(s.back(), 0.0);
  auto vidya = make("Vidya", {3, 4});
  const Series v = run_closes(*vidya, x);
  EXPECT_EQ(v.back(), v[v.size() - 2]);  // k = 0: the average stands still
}

TEST(RateOfChange, KstAndCoppockFromRocAndAverages) {
  const std::vector<double> x = random_closes(300);
  // The same zero-base fallback as Roc, so the reference matches it on every input.
  auto roc = [](const std::vector<double>& v, size_t i, size_t n) -> std::optional<double> {
    if (i < n) return std::nullopt;
    const double o = v[i - n];
    return o == 0.0 ? 0.0 : (v[i] - o) / o * 100.0;
  };
  {
    // Four ROC lengths, each smoothed by its own Sma of 4, 4, 5 and 6 bars. The parameters give
    // the lengths, then the averages, then the signal.
    const size_t r[4] = {3, 5, 7, 9};
    std::vector<Feed> smas;
    for (double n : {4.0, 4.0, 5.0, 6.0}) smas.emplace_back("Sma", std::vector<double>{n});
    Feed signal("Sma", {3});
    auto ind = make("Kst", {3, 5, 7, 9, 4, 4, 5, 6, 3});
    for (size_t i = 0; i < x.size(); ++i) {
      std::optional<double> s[4];
      for (size_t k = 0; k < 4; ++k)
        if (auto q = roc(x, i, r[k])) s[k] = smas[k](*q);
      std::optional<double> kst, sig;
      if (s[0] && s[1] && s[2] && s[3]) {
        // Weights 1, 2, 3 and 4; the second term is added twice to get its weight of 2.
        kst = *s[0] + *s[1] + *s[1] + 3.0 * *s[2] + 4.0 * *s[3];
        // The signal is fed only when all four smoothed terms exist.
        sig = signal(*kst);
      }
      const auto v = update(*ind, close_only(x[i]));
      ASSERT_EQ(v.has_value(), sig.has_value()) << i;
      if (v) ASSERT_EQ(output_values(*ind), (std::vector<double>{*kst, *sig}));
    }
  }
  {
    Feed wma("Wma", {10});
    auto ind = make("Coppock", {14, 11, 10});
    for (size_t i = 0; i < x.size(); ++i) {
      std::optional<double> expected;
      auto a = roc(x, i, 14), b = roc(x, i, 11);
      // The 10-bar average is fed only from bar 15, when the 14-bar ROC exists, so the first value
      // is on bar 24.
      if (a && b) expected = wma(*a + *b);
      ASSERT_EQ(update(*ind, close_only(x[i])), expected) << i;
    }
  }
}

TEST(RateOfChange, AverageBasedOscillators) {
  const std::vector<Candle> candles = random_candles(300);
  Feed sma("Sma", {10}), body("Sma", {6});
  Feed fast("Sma", {5}), slow("Sma", {34}), ac("Sma", {5});
  auto disparity = make("DisparityIndex", {10});
  auto qstick = make("Qstick", {6});
  auto bop = make("BalanceOfPower", {});
  auto ao = make("AwesomeOscillator", {5, 34});
  auto aoh = make("AwesomeOscillatorHistogram", {5, 34, 3});
  auto acc = make("AcceleratorOscillator", {5, 34, 5});
  std::vector<double> aos;
  for (const Candle& c : candles) {
    std::optional<double> d;
    // Percent distance of the close from its 10-bar average.
    if (auto s = sma(c.close)) d = (c.close - *s) * 100.0 / *s;
    ASSERT_EQ(update(*disparity, c), d);
    ASSERT_EQ(update(*qstick, c), body(c.close - c.open));
    // There is no warm-up: every candle gives its body over its range.
    ASSERT_EQ(update(*bop, c), (c.close - c.open) / (c.high - c.low));
    const double mid = (c.high + c.low) * 0.5;
    const auto f = fast(mid), s = slow(mid);
    std::optional<double> a, h, x;
    if (f && s) {
      a = *f - *s;
      aos.push_back(*a);
      // Current AO minus the AO from 3 bars earlier; for example, the 4th value minus the 1st.
      if (aos.size() > 3) h = *a - aos[aos.size() - 4];
      // AO minus its own 5-bar average.
      if (auto m = ac(*a)) x = *a - *m;
    }
    ASSERT_EQ(update(*ao, c), a);
    ASSERT_EQ(update(*aoh, c), h);
    ASSERT_EQ(update(*acc, c), x);
  }
  // A candle with no range gives 0 instead of dividing by zero.
  EXPECT_EQ(update(*bop, candle(5, 5, 5, 5)), 0.0);
  auto flat = make("DisparityIndex", {2});
  // A zero average gives 0 instead of dividing by zero.
  EXPECT_EQ(run_closes(*flat, {0.0, 0.0}).back(), 0.0);
}

TEST(RateOfChange, InverseFisherTransformIsTanhOfTheScaledClose) {
  auto ind = make("InverseFisherTransform", {0.5});
  // The values include 0 and an input large enough that the result saturates near 1.
  for (double x : {-4.0, 0.0, 0.3, 100.0}) EXPECT_EQ(update(*ind, close_only(x)), std::tanh(x * 0.5));
}

}  // namespace
}  // namespace ostrel::testing
