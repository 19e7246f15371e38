// The ratios over a window of returns (reward-to-risk and trade-style) against
// plain recomputations of their definitions, and their fixed answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "indicator_testing.hpp"
#include "risk_ratios/risk_ratio_references.hpp"

namespace ostrel::testing {
namespace {

// Sample variance with n - 1. An all-equal window answers exactly 0, because its computed mean can
// be an ulp off and leave a tiny nonzero sum.
double sample_variance(const Window& w) {
  if (std::all_of(w.begin(), w.end(), [&](double v) { return v == w.front(); })) return 0.0;
  const double mean = mean_of(w);
  double s = 0.0;
  for (double v : w) s += (v - mean) * (v - mean);
  // A window of one would divide by zero, and the ratios using this need a period of at least 2.
  return s / static_cast<double>(w.size() - 1);
}

// Sums of gains and loss magnitudes, plus counts of winners and losers kept as doubles. A zero
// return lands in neither.
struct Tally {
  double gains = 0.0, losses = 0.0;
  double wins = 0.0, losers = 0.0;
};

Tally tally(const Window& w) {
  Tally t;
  for (double v : w) {
    if (v > 0.0) t.gains += v, t.wins += 1.0;
    if (v < 0.0) t.losses += -v, t.losers += 1.0;
  }
  return t;
}

struct ReturnCase {
  std::string type;
  std::vector<double> params;  // the period first
  std::function<double(const Window&)> reference;
  double tolerance;  // 0: bit for bit
};

// The parameters list the period first and then each case's thresholds. Every reference hard-codes
// those same thresholds.
std::vector<ReturnCase> return_cases(double n) {
  // The reference lambdas capture a copy of the period as nn.
  const double nn = n;
  return {
      {"SharpeRatio", {n, 0.0002},
       [](const Window& w) {
         const double v = sample_variance(w);
         // Sharpe is (mean - 0.0002) / sample deviation, and 0 for a flat window.
         return v == 0.0 ? 0.0 : (mean_of(w) - 0.0002) / std::sqrt(v);
       },
       1e-9},
      {"M2Measure", {n, 0.0002, 0.02},
       [](const Window& w) {
         const double v = sample_variance(w);
         // M2 is the risk-free rate plus the benchmark deviation, 0.02, times the Sharpe ratio.
         return v == 0.0 ? 0.0 : 0.0002 + 0.02 * (mean_of(w) - 0.0002) / std::sqrt(v);
       },
       1e-9},
      {"SortinoRatio", {n, 0.001},
       [nn](const Window& w) {
         double s = 0.0;
         // The downside deviation below the target 0.001 divides by all nn returns, not by the
         // count of shortfalls.
         for (double v : w) s += v < 0.001 ? (v - 0.001) * (v - 0.001) : 0.0;
         const double dd = std::sqrt(s / nn);
         return dd == 0.0 ? 0.0 : (mean_of(w) - 0.001) / dd;
       },
       1e-9},
      {"UpsidePotentialRatio", {n, -0.002},
       [nn](const Window& w) {
         double up = 0.0, down = 0.0;
         for (double v : w) {
           // With the threshold at -0.002, v + 0.002 is the excess. Upside is its mean positive
           // part over n, and downside is the root mean square of its negative part.
           up += std::max(v + 0.002, 0.0);
           down += std::pow(std::min(v + 0.002, 0.0), 2);
         }
         const double dd = std::sqrt(down / nn);
         // No downside answers 0.
         return dd > 0.0 ? (up / nn) / dd : 0.0;
       },
       1e-9},
      {"OmegaRatio", {n, 0.001},
       [](const Window& w) {
         double up = 0.0, down = 0.0;
         for (double v : w) {
           up += std::max(v - 0.001, 0.0);
           down += std::max(0.001 - v, 0.0);
         }
         // No shortfall gives 1 when there is no excess either, and infinity otherwise.
         if (down == 0.0) return up == 0.0 ? 1.0 : kInfinity;
         return up / down;
       },
       0.0},
      {"WinRate", {n},
       [](const Window& w) { return tally(w).wins / static_cast<double>(w.size()); }, 0.0},
      {"ProfitFactor", {n},
       [](const Window& w) {
         const Tally t = tally(w);
         // With no losers the answer is 1 when there are also no winners, and infinity otherwise.
         if (t.losers == 0.0) return t.wins == 0.0 ? 1.0 : kInfinity;
         return t.gains / t.losses;
       },
       0.0},
      {"GainLossRatio", {n},
       [](const Window& w) {
         const Tally t = tally(w);
         if (t.losers == 0.0) return t.wins == 0.0 ? 1.0 : kInfinity;
         if (t.wins == 0.0) return 0.0;
         // This is the average win over the average loss.
         return (t.gains / t.wins) / (t.losses / t.losers);
       },
       0.0},
      {"GainToPainRatio", {n},
       [](const Window& w) {
         const Tally t = tally(w);
         // The net sum over the loss total, and 0 with no losses.
         return t.losers == 0.0 ? 0.0 : sum_of(w) / t.losses;
       },
       1e-9},
      {"Expectancy", {n},
       [](const Window& w) {
         const Tally t = tally(w);
         // The mean return over the average loss.
         return t.losers == 0.0 ? 0.0 : mean_of(w) / (t.losses / t.losers);
       },
       1e-9},
      {"KellyCriterion", {n},
       [](const Window& w) {
         const Tally t = tally(w);
         const double win_rate = t.wins / static_cast<double>(w.size());
         if (t.losers == 0.0) return win_rate;
         if (t.wins == 0.0) return -1.0;
         // Kelly is W - (1 - W)/R with R the win/loss ratio. No losers answers W, and no winners
         // answers -1.
         return win_rate - (1.0 - win_rate) / ((t.gains / t.wins) / (t.losses / t.losers));
       },
       0.0},
  };
}

TEST(ReturnRatios, MatchPlainRecomputationsOverRandomReturns) {
  const std::vector<double> r = random_returns(1500);
  for (size_t n : {2, 5, 20}) {
    for (const ReturnCase& c : return_cases(static_cast<double>(n))) {
      SCOPED_TRACE(c.type + " over " + std::to_string(n));
      expect_series_near(run_closes(*make(c.type, c.params), r), over_windows(r, n, c.reference),
                         c.tolerance);
    }
  }
}

TEST(ReturnRatios, FixedAnswersOfDegenerateWindows) {
  struct Case {
    const char* type;
    std::vector<double> params;
    std::vector<double> returns;
    double expected;  // the answer on the last bar
  };
  // For example, Kelly over {0.1, 0, 0} has one winner and no loser, so it answers W = 1/3.
  const Case cases[] = {
      {"SharpeRatio", {3, 0.01}, {0.02, 0.02, 0.02}, 0.0},
      {"M2Measure", {3, 0.01, 0.5}, {0.02, 0.02, 0.02}, 0.0},
      {"SortinoRatio", {3, 0.0}, {0.02, 0.0, 0.01}, 0.0},
      {"UpsidePotentialRatio", {3, 0.0}, {0.02, 0.0, 0.01}, 0.0},
      {"OmegaRatio", {3, 0.0}, {0.0, 0.0, 0.0}, 1.0},
      {"OmegaRatio", {3, 0.0}, {0.1, 0.0, 0.0}, kInfinity},
      {"ProfitFactor", {3}, {0.1, 0.2, 0.3}, kInfinity},
      {"ProfitFactor", {3}, {0.0, 0.0, 0.0}, 1.0},
      {"GainLossRatio", {3}, {-0.1, -0.2, 0.0}, 0.0},
      {"GainLossRatio", {3}, {0.1, 0.0, 0.2}, kInfinity},
      {"GainLossRatio", {3}, {0.0, 0.0, 0.0}, 1.0},
      {"GainToPainRatio", {3}, {0.1, 0.2, 0.0}, 0.0},
      {"Expectancy", {3}, {0.1, 0.2, 0.0}, 0.0},
      {"KellyCriterion", {3}, {-0.1, -0.2, -0.3}, -1.0},
      {"KellyCriterion", {3}, {0.1, 0.2, 0.3}, 1.0},
      {"KellyCriterion", {3}, {0.0, 0.0, 0.0}, 0.0},
      {"KellyCriterion", {3}, {0.1, 0.0, 0.0}, 1.0 / 3.0},
      {"WinRate", {4}, {0.1, 0.0, -0.1, 0.2}, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + std::string(" over ") + std::to_string(c.returns.front()));
    const Series out = run_closes(*make(c.type, c.params), c.returns);
    // The last bar must have an answer before it can be compared.
    ASSERT_TRUE(out.back());
    // The comparison is exact, infinities included.
    EXPECT_EQ(*out.back(), c.expected);
  }
}

TEST(ReturnRatios, SmallWindowsByHand) {
  // Sharpe: mean 0.02, sample deviation 0.01.
  EXPECT_NEAR(*run_closes(*make("SharpeRatio", {3, 0.0}), {0.01, 0.02, 0.03}).back(), 2.0, 1e-12);
  // M2: 0.01 + 0.05 · (0.02 - 0.01)/0.01.
  EXPECT_NEAR(*run_closes(*make("M2Measure", {3, 0.01, 0.05}), {0.01, 0.02, 0.03}).back(), 0.06,
              1e-12);
  // Sortino: mean 0.01; shortfalls below 0: 0.02² over 3.
  EXPECT_NEAR(*run_closes(*make("SortinoRatio", {3, 0.0}), {0.03, -0.02, 0.02}).back(),
              0.01 / std::sqrt(0.0004 / 3.0), 1e-12);
  // Upside potential: (0.05/3)/sqrt(0.02²/3).
  EXPECT_NEAR(*run_closes(*make("UpsidePotentialRatio", {3, 0.0}), {0.03, -0.02, 0.02}).back(),
              (0.05 / 3.0) / std::sqrt(0.0004 / 3.0), 1e-12);
  // Kelly: W = 0.5, R = (0.3/2)/(0.1/1) = 1.5.
  EXPECT_NEAR(*run_closes(*make("KellyCriterion", {4}), {0.2, -0.1, 0.1, 0.0}).back(),
              0.5 - 0.5 / 1.5, 1e-15);
  // Expectancy: mean 0.05 over the mean loss 0.1.
  EXPECT_NEAR(*run_closes(*make("Expectancy", {4}), {0.2, -0.1, 0.1, 0.0}).back(), 0.5, 1e-15);
  // The net sum 0.2 over the losses 0.1 gives 2.
  EXPECT_NEAR(*run_closes(*make("GainToPainRatio", {4}), {0.2, -0.1, 0.1, 0.0}).back(), 2.0,
              1e-15);
}

}  // namespace
}  // namespace ostrel::testing
