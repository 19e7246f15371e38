// The quantile ratios (value at risk, conditional value at risk, tail and
// common sense ratios) against plain recomputations from a sorted copy.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "indicator_testing.hpp"
#include "risk_ratios/risk_ratio_references.hpp"

namespace ostrel::testing {
namespace {

double reference_cvar(Window w, double confidence) {
  std::sort(w.begin(), w.end());
  const double k = std::max(std::floor((1.0 - confidence) * static_cast<double>(w.size())), 1.0);
  double s = 0.0;
  for (size_t i = 0; i < static_cast<size_t>(k); ++i) s += w[i];
  return std::max(-(s / k), 0.0);
}

double reference_tail_ratio(const Window& w) {
  const double low = quantile_of(w, 0.05);
  return low == 0.0 ? 0.0 : quantile_of(w, 0.95) / std::fabs(low);
}

TEST(TailRatios, MatchPlainRecomputationsOverRandomReturns) {
  const std::vector<double> r = random_returns(1000);
  for (size_t n : {2, 10, 41}) {
    const double nd = static_cast<double>(n);
    SCOPED_TRACE(n);
    for (double confidence : {0.5, 0.95, 0.99}) {
      expect_series_near(run_closes(*make("ValueAtRisk", {nd, confidence}), r),
                         over_windows(r, n,
                                      [&](const Window& w) {
                                        return std::max(-quantile_of(w, 1.0 - confidence), 0.0);
                                      }),
                         0.0);
      expect_series_near(
          run_closes(*make("ConditionalValueAtRisk", {nd, confidence}), r),
          over_windows(r, n, [&](const Window& w) { return reference_cvar(w, confidence); }), 0.0);
    }
    expect_series_near(run_closes(*make("TailRatio", {nd}), r),
                       over_windows(r, n, reference_tail_ratio), 0.0);
    expect_series_near(run_closes(*make("CommonSenseRatio", {nd}), r),
                       over_windows(r, n,
                                    [](const Window& w) {
                                      double gains = 0.0, losses = 0.0;
                                      for (double v : w) {
                                        if (v > 0.0) gains += v;
                                        if (v < 0.0) losses += -v;
                                      }
                                      if (losses == 0.0) return 0.0;
                                      return (gains / losses) * reference_tail_ratio(w);
                                    }),
                       0.0);
  }
}

TEST(TailRatios, PositionsAndFixedAnswers) {
  // Confidence 0.95 over 21 returns: the quantile sits at (1 - 0.95)·20, which
  // in doubles is a hair above 1, next to the second smallest return.
  std::vector<double> r = {-0.05, -0.03};
  for (int i = 0; i < 19; ++i) r.push_back(0.01 + 0.001 * i);
  const double p = (1.0 - 0.95) * 20.0;
  const double q = -0.03 + (p - 1.0) * (0.01 - -0.03);
  EXPECT_EQ(*run_closes(*make("ValueAtRisk", {21, 0.95}), r).back(), -q);
  EXPECT_NEAR(*run_closes(*make("ValueAtRisk", {21, 0.95}), r).back(), 0.03, 1e-15);
  r[0] = 0.05;  // the second smallest is now a gain: no value at risk
  EXPECT_EQ(*run_closes(*make("ValueAtRisk", {21, 0.95}), r).back(), 0.0);

  // Confidence 0.99 over 10 returns averages the single smallest one.
  const std::vector<double> ten = {0.01, -0.04, 0.02, -0.01, 0.0, 0.03, -0.02, 0.01, 0.02, 0.0};
  EXPECT_EQ(*run_closes(*make("ConditionalValueAtRisk", {10, 0.99}), ten).back(), 0.04);
  // 0.7 of 10 leaves the three smallest.
  EXPECT_NEAR(*run_closes(*make("ConditionalValueAtRisk", {10, 0.7}), ten).back(),
              (0.04 + 0.02 + 0.01) / 3, 1e-15);
  // Only gains: nothing at risk.
  EXPECT_EQ(*run_closes(*make("ConditionalValueAtRisk", {3, 0.5}), {0.01, 0.02, 0.03}).back(), 0.0);

  // A lower tail at exactly 0, and a window without losses.
  EXPECT_EQ(*run_closes(*make("TailRatio", {3}), {0.0, 0.0, 0.02}).back(), 0.0);
  EXPECT_EQ(*run_closes(*make("CommonSenseRatio", {3}), {0.01, 0.0, 0.02}).back(), 0.0);
  std::vector<double> one_loss(21, 0.0);
  one_loss[4] = -0.02;  // a loss, yet the 0.05 quantile is 0
  EXPECT_EQ(*run_closes(*make("CommonSenseRatio", {21}), one_loss).back(), 0.0);
}

}  // namespace
}  // namespace ostrel::testing
