// What the risk ratios share: validation messages, warm-up, skipped bars,
// fixed answers over flat windows, and the running sums of the return window.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "indicator_testing.hpp"
#include "indicators/risk_ratios/m2_measure.hpp"
#include "indicators/risk_ratios/return_window.hpp"
#include "indicators/risk_ratios/upside_potential_ratio.hpp"
#include "risk_ratios/risk_ratio_references.hpp"

namespace ostrel::testing {
namespace {

// Each entry names a type, its parameters and the exact message its build is expected to answer.
TEST(RiskRatios, ValidationMessages) {
  const std::string max_period =
      "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  const std::string confidence = "invalid period: confidence must lie strictly between 0 and 1";
  expect_build_answers({
      {"SharpeRatio", {1, 0}, "invalid period: sharpe ratio needs period >= 2"},
      {"SharpeRatio", {16777217, 0}, max_period},
      {"M2Measure", {1, 0, 0.1}, "invalid period: m2 measure needs period >= 2"},
      {"M2Measure", {20, 0, -0.1},
       "invalid parameter: risk_free must be finite and benchmark_stddev finite and non-negative"},
      {"SortinoRatio", {1, 0}, "invalid period: sortino ratio needs period >= 2"},
      {"UpsidePotentialRatio", {1, 0}, "invalid period: upside potential ratio needs period >= 2"},
      {"CalmarRatio", {1}, "invalid period: calmar ratio needs period >= 2"},
      {"SterlingRatio", {1}, "invalid period: sterling ratio needs period >= 2"},
      {"BurkeRatio", {1}, "invalid period: burke ratio needs period >= 2"},
      {"MartinRatio", {1}, "invalid period: martin ratio needs period >= 2"},
      {"KRatio", {2}, "invalid period: k-ratio needs period >= 3"},
      {"ValueAtRisk", {1, 0.95}, "invalid period: value-at-risk needs period >= 2"},
      {"ValueAtRisk", {20, 0}, confidence},
      {"ValueAtRisk", {20, 1}, confidence},
      {"ValueAtRisk", {20, -0.5}, confidence},
      {"ValueAtRisk", {16777217, 2}, max_period},
      {"ConditionalValueAtRisk", {1, 0.95},
       "invalid period: conditional value-at-risk needs period >= 2"},
      {"ConditionalValueAtRisk", {20, 1.5}, confidence},
      {"TailRatio", {1}, "invalid period: tail ratio needs period >= 2"},
      {"CommonSenseRatio", {1}, "invalid period: common sense ratio needs period >= 2"},
      {"OmegaRatio", {16777217, 0}, max_period},
      {"UlcerIndex", {0}, "parameter #0 must be a positive integer, got 0"},
      {"WinRate", {}, "missing parameter #0"},
  });
  // Reals the registry never lets through, refused by the types themselves.
  EXPECT_EQ(UpsidePotentialRatio::create(5, NAN).error().display(),
            "invalid parameter: mar must be finite");
  // A non-finite risk_free fails the same combined rule as a negative benchmark_stddev.
  EXPECT_EQ(M2Measure::create(5, INFINITY, 0.1).error().display(),
            "invalid parameter: risk_free must be finite and benchmark_stddev finite and "
            "non-negative");
  EXPECT_EQ(M2Measure::create(5, 0.0, NAN).error().display(),
            "invalid parameter: risk_free must be finite and benchmark_stddev finite and "
            "non-negative");
  // These types accept a period of 1.
  for (const char* type : {"OmegaRatio", "MaxDrawdown", "WinRate", "ProfitFactor"}) {
    EXPECT_EQ(build_error(type, {1, 0}), "built") << type;
  }
  // A negative risk_free and a zero benchmark_stddev are both within the rule.
  EXPECT_EQ(build_error("M2Measure", {2, -1, 0}), "built");
  // RecoveryFactor takes no parameters.
  EXPECT_EQ(build_error("RecoveryFactor", {}), "built");
}

// Holds an indicator type, its parameters and its warm-up, the bar count up to its first value.
struct Row {
  const char* type;
  std::vector<double> params;
  uint64_t warmup;
  bool levels;  // reads levels rather than returns
};

// UlcerIndex warms up over 2·5 - 1 = 9 bars, and RecoveryFactor answers from its first bar.
const Row kRows[] = {
    {"SharpeRatio", {5, 0.0}, 5, false},
    {"M2Measure", {5, 0.0, 0.02}, 5, false},
    {"SortinoRatio", {5, 0.0}, 5, false},
    {"UpsidePotentialRatio", {5, 0.0}, 5, false},
    {"OmegaRatio", {5, 0.0}, 5, false},
    {"CalmarRatio", {5}, 5, false},
    {"SterlingRatio", {5}, 5, false},
    {"BurkeRatio", {5}, 5, false},
    {"MartinRatio", {5}, 5, false},
    {"KRatio", {5}, 5, false},
    {"MaxDrawdown", {5}, 5, true},
    {"AverageDrawdown", {5}, 5, true},
    {"PainIndex", {5}, 5, true},
    {"UlcerIndex", {5}, 9, true},
    {"RecoveryFactor", {}, 1, true},
    {"WinRate", {5}, 5, false},
    {"ProfitFactor", {5}, 5, false},
    {"GainLossRatio", {5}, 5, false},
    {"GainToPainRatio", {5}, 5, false},
    {"Expectancy", {5}, 5, false},
    {"KellyCriterion", {5}, 5, false},
    {"ValueAtRisk", {5, 0.9}, 5, false},
    {"ConditionalValueAtRisk", {5, 0.9}, 5, false},
    {"TailRatio", {5}, 5, false},
    {"CommonSenseRatio", {5}, 5, false},
};

// Non-finite bars are woven in, and each must answer nothing. The answers on the finite bars must
// then equal a clean run bit for bit, so the skipped bars leave no trace in any window or sum.
TEST(RiskRatios, FirstValueOnTheWarmUpBarAndSkippedBarsLeaveNoTrace) {
  const std::vector<double> returns = random_returns(300);
  const std::vector<double> levels = random_closes(300);
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.type);
    const std::vector<double>& clean = row.levels ? levels : returns;
    std::vector<double> holed;
    for (size_t i = 0; i < clean.size(); ++i) {
      // A bar goes in before every index where i % 13 == 2: -infinity before even i such as 2, and
      // NaN before odd i such as 15.
      if (i % 13 == 2) holed.push_back(i % 2 ? NAN : -INFINITY);
      holed.push_back(clean[i]);
    }
    auto indicator = make(row.type, row.params);
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->warmup_period(), row.warmup);
    // A separate fresh instance produces the clean run.
    const Series expected = run_closes(*make(row.type, row.params), clean);
    for (size_t i = 0; i < expected.size(); ++i) {
      // The first value comes on bar warmup - 1.
      EXPECT_EQ(expected[i].has_value(), i + 1 >= row.warmup) << "bar " << i;
    }
    const Series with_holes = run_closes(*indicator, holed);
    Series kept;
    for (size_t i = 0; i < holed.size(); ++i) {
      // Only the answers of finite bars are kept, in order, for the comparison with the clean run.
      if (std::isfinite(holed[i])) kept.push_back(with_holes[i]);
      else EXPECT_FALSE(with_holes[i]) << "bar " << i;
    }
    expect_series_near(kept, expected, 0.0);
    // Every type in the table publishes no outputs list.
    EXPECT_TRUE(indicator->outputs().empty());
  }
}

TEST(RiskRatios, FlatWindowsAfterMovementAnswerTheirFixedValues) {
  // Ten bars of movement, then forty equal values: every window of ten is flat
  // and the running sums have a history behind them.
  struct Case {
    const char* type;
    std::vector<double> params;
    // The value repeated forty times; 5.0 marks the level measures.
    double flat;
    // The fixed answer expected on each of the last twenty bars.
    double expected;
  };
  // Losses are answered as positive numbers, so a flat -0.013 has value-at-risk 0.013, and the
  // tail ratio of a flat window is ±1.
  const Case cases[] = {
      {"SharpeRatio", {10, 0.001}, 0.013, 0.0},
      {"SharpeRatio", {10, 0.001}, -0.013, 0.0},
      {"M2Measure", {10, 0.001, 0.02}, -0.013, 0.0},
      {"SortinoRatio", {10, 0.0}, 0.013, 0.0},
      {"UpsidePotentialRatio", {10, 0.0}, 0.013, 0.0},
      {"UpsidePotentialRatio", {10, 0.0}, -0.013, 0.0},
      {"OmegaRatio", {10, 0.0}, 0.013, kInfinity},
      {"OmegaRatio", {10, 0.0}, -0.013, 0.0},
      {"CalmarRatio", {10}, 0.013, 0.0},
      {"SterlingRatio", {10}, 0.013, 0.0},
      {"BurkeRatio", {10}, 0.013, 0.0},
      {"MartinRatio", {10}, 0.013, 0.0},
      {"KRatio", {10}, 0.013, 0.0},
      {"KRatio", {10}, -0.013, 0.0},
      {"WinRate", {10}, 0.013, 1.0},
      {"WinRate", {10}, -0.013, 0.0},
      {"ProfitFactor", {10}, 0.013, kInfinity},
      {"ProfitFactor", {10}, -0.013, 0.0},
      {"GainLossRatio", {10}, -0.013, 0.0},
      {"GainToPainRatio", {10}, 0.013, 0.0},
      {"Expectancy", {10}, 0.013, 0.0},
      {"KellyCriterion", {10}, 0.013, 1.0},
      {"KellyCriterion", {10}, -0.013, -1.0},
      {"KellyCriterion", {10}, 0.0, 0.0},
      {"ValueAtRisk", {10, 0.95}, 0.013, 0.0},
      {"ValueAtRisk", {10, 0.95}, -0.013, 0.013},
      {"ConditionalValueAtRisk", {10, 0.95}, -0.013, 0.013},
      {"TailRatio", {10}, 0.013, 1.0},
      {"TailRatio", {10}, -0.013, -1.0},
      {"CommonSenseRatio", {10}, 0.013, 0.0},
      {"MaxDrawdown", {10}, 5.0, 0.0},
      {"AverageDrawdown", {10}, 5.0, 0.0},
      {"PainIndex", {10}, 5.0, 0.0},
      {"UlcerIndex", {10}, 5.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + std::string(" flat at ") + std::to_string(c.flat));
    const std::vector<double> moves = {0.02,   -0.031, 0.017, 0.0,    -0.006,
                                       0.044,  -0.012, 0.009, -0.027, 0.013};
    // The level measures take ten random closes as their movement instead of the returns.
    std::vector<double> x = c.flat == 5.0 ? random_closes(10) : moves;
    x.insert(x.end(), 40, c.flat);
    const Series out = run_closes(*make(c.type, c.params), x);
    // The last twenty windows of ten lie wholly inside the flat run, and so do UlcerIndex's
    // nineteen bars of need.
    for (size_t i = x.size() - 20; i < x.size(); ++i) {
      ASSERT_TRUE(out[i]);
      // The comparison is exact on every one of those bars.
      EXPECT_EQ(*out[i], c.expected) << "bar " << i;
    }
  }
}

// The loss magnitude of a return, as the trade-style ratios keep it.
struct LossTerm {
  // One term per return, read back with term_sum(0).
  static constexpr size_t kCount = 1;
  // Gains and zeros contribute 0.
  std::array<double, 1> operator()(double x) const { return {x < 0.0 ? -x : 0.0}; }
};

TEST(RiskRatios, ReturnWindowSumsAreExactAtEveryRecomputeAndZeroWhenNothingIsLeft) {
  ReturnWindow<LossTerm> w(4);
  std::vector<double> pushed;
  for (int i = 0; i < 60; ++i) {
    // Every fifth early value is -1e12, and the others step down from 0.7 by 0.1. From push 40 on
    // all values are positive, so the last windows hold no losses.
    const double x = i >= 40 ? 0.25 * i : (i % 5 == 0 ? -1e12 : -0.1 * i + 0.7);
    w.push(x);
    pushed.push_back(x);
    if (pushed.size() % 4 != 0) continue;
    // Recomputed from the window, oldest first, every four pushes.
    double sum = -0.0, losses = -0.0;
    // This covers the newest four pushes.
    for (size_t k = pushed.size() - 4; k < pushed.size(); ++k) {
      sum += pushed[k];
      losses += pushed[k] < 0.0 ? -pushed[k] : 0.0;
    }
    // Both sums must match exactly, not just nearly.
    EXPECT_EQ(w.sum(), sum) << "push " << i;
    EXPECT_EQ(w.term_sum(0), losses) << "push " << i;
  }
  // A huge loss and a small one leave between two recomputes: subtracting
  // them leaves a residue of the rounding, but a window without losses sums
  // its loss magnitudes to exactly 0.
  ReturnWindow<LossTerm> fresh(4);
  // After six pushes the window holds 1, 1, 2, 2, so it has no losses.
  for (double x : {-1e12, -0.3, 1.0, 1.0, 2.0, 2.0}) fresh.push(x);
  // This adds 1e12 and 0.3 and then subtracts them in pushing order. 1e12 + 0.3 rounds, so the
  // result is not zero.
  const double residue = 0.0 + ((0.0 + (((-0.0 + 1e12) + 0.3) - 1e12)) - 0.3);
  EXPECT_NE(residue, 0.0);
  // The window's loss sum is still exactly 0.
  EXPECT_EQ(fresh.term_sum(0), 0.0);
}

}  // namespace
}  // namespace ostrel::testing
