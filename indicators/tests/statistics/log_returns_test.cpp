// Log-return measures (LogReturn, RealizedVolatility, BipowerVariation,
// JumpIndicator, RegimeLabel) and the hour-of-day SeasonalZScore against plain
// recomputations of their definitions.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "statistics/statistics_testing.hpp"

namespace ostrel::testing {
namespace {

// Mean and sample variance (divisor n - 1) of w.
std::pair<double, double> sample_moments(const std::vector<double>& w) {
  double mean = 0.0;
  for (double v : w) mean += v / static_cast<double>(w.size());
  double var = 0.0;
  for (double v : w) var += (v - mean) * (v - mean) / static_cast<double>(w.size() - 1);
  return {mean, var};
}

double interpolated_quantile(std::vector<double> w, double q) {
  std::sort(w.begin(), w.end());
  const double h = q * static_cast<double>(w.size() - 1);
  const size_t i = static_cast<size_t>(h);
  return i >= w.size() - 1 ? w.back() : w[i] + (h - std::floor(h)) * (w[i + 1] - w[i]);
}

TEST(LogReturns, MatchPlainRecomputations) {
  const std::vector<double> x = random_closes(300, 31);
  const std::vector<double> r = log_returns(x);

  auto log_return = make("LogReturn", {5});
  Series expected;
  for (size_t i = 0; i < x.size(); ++i) {
    expected.push_back(i < 5 ? std::nullopt : std::optional(std::log(x[i] / x[i - 5])));
  }
  expect_series_near(run_closes(*log_return, x), expected, 0.0);

  auto realized = make("RealizedVolatility", {8});
  expect_series_near(run_closes(*realized, x),
                     shifted_one_bar(over_windows(r, 8,
                                                  [](const auto& w) {
                                                    double s = 0.0;
                                                    for (double v : w) s += v * v;
                                                    return std::sqrt(s);
                                                  })),
                     1e-12);

  auto bipower = make("BipowerVariation", {6});
  expect_series_near(run_closes(*bipower, x),
                     shifted_one_bar(over_windows(r, 6,
                                                  [](const auto& w) {
                                                    double s = 0.0;
                                                    for (size_t i = 1; i < w.size(); ++i)
                                                      s += std::fabs(w[i] * w[i - 1]);
                                                    return M_PI / 2.0 * s;
                                                  })),
                     1e-12);

  // Each return against the n returns before it; labels only.
  auto jump = make("JumpIndicator", {10, 1.0});
  Series jumps{std::nullopt};
  for (size_t i = 0; i < r.size(); ++i) {
    if (i < 10) {
      jumps.push_back(std::nullopt);
      continue;
    }
    const auto [mean, var] =
        sample_moments(std::vector<double>(r.begin() + (i - 10), r.begin() + i));
    const double band = std::sqrt(var);
    jumps.push_back(r[i] - mean > band ? 1.0 : (r[i] - mean < -band ? -1.0 : 0.0));
  }
  const Series jump_out = run_closes(*jump, x);
  expect_series_near(jump_out, jumps, 0.0);
  EXPECT_NE(std::count(jump_out.begin(), jump_out.end(), 1.0), 0);
  EXPECT_NE(std::count(jump_out.begin(), jump_out.end(), -1.0), 0);

  // Volatility of the last 6 returns against its last 7 values.
  auto regime = make("RegimeLabel", {6, 7});
  std::vector<double> sigmas;
  Series regimes{std::nullopt};
  for (size_t i = 0; i < r.size(); ++i) {
    if (i + 1 < 6) {
      regimes.push_back(std::nullopt);
      continue;
    }
    sigmas.push_back(std::sqrt(
        sample_moments(std::vector<double>(r.begin() + (i + 1 - 6), r.begin() + i + 1)).second));
    if (sigmas.size() < 7) {
      regimes.push_back(std::nullopt);
      continue;
    }
    const std::vector<double> last(sigmas.end() - 7, sigmas.end());
    const double s = sigmas.back();
    regimes.push_back(s < interpolated_quantile(last, 0.25)   ? -1.0
                      : s > interpolated_quantile(last, 0.75) ? 1.0
                                                              : 0.0);
  }
  const Series regime_out = run_closes(*regime, x);
  expect_series_near(regime_out, regimes, 0.0);
  EXPECT_NE(std::count(regime_out.begin(), regime_out.end(), -1.0), 0);
}

TEST(LogReturns, SmallExamplesAndFlatReturns) {
  auto log_return = make("LogReturn", {1});
  EXPECT_EQ(run_closes(*log_return, {100, 0, 110}),
            (Series{std::nullopt, std::nullopt, std::log(1.1)}));
  // Constant prices: every return is exactly 0, so are the sums and the flags.
  const std::vector<double> flat(30, 42.0);
  for (const char* type : {"RealizedVolatility", "BipowerVariation"}) {
    auto ind = make(type, {5});
    EXPECT_EQ(run_closes(*ind, flat).back(), 0.0) << type;
  }
  auto jump = make("JumpIndicator", {3, 2.0});
  EXPECT_EQ((run_closes(*jump, {1, 1, 1, 1, 1, 2})),
            (Series{std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0,
                    0}));  // flat window: 0 whatever the jump
  // Prices that move and then stay: the running sums come back to exactly 0.
  std::vector<double> settles = random_closes(40, 2);
  settles.insert(settles.end(), 6, settles.back());
  for (const char* type : {"RealizedVolatility", "BipowerVariation"}) {
    auto ind = make(type, {5});
    EXPECT_EQ(run_closes(*ind, settles).back(), 0.0) << type;
  }
}

TEST(SeasonalZScore, MatchesPerHourStatistics) {
  // 37-minute bars from before 1970, so that times are negative at first,
  // read in a zone 90 minutes behind UTC; some candles are invalid.
  const int32_t offset = -90;
  std::vector<Candle> candles = random_candles(700, 41);
  for (size_t i = 0; i < candles.size(); ++i) {
    candles[i].time = -86400000LL * 3 + static_cast<int64_t>(i) * 37 * 60000 + 123;
  }
  auto ind = make("SeasonalZScore", {static_cast<double>(offset)});
  std::array<std::vector<double>, 24> hours;
  std::optional<double> previous;
  for (size_t i = 0; i < candles.size(); ++i) {
    if (i % 11 == 5) {
      Candle bad = candles[i];
      bad.high = bad.low - 1.0;
      EXPECT_FALSE(update(*ind, bad));
    }
    const Candle& c = candles[i];
    const std::optional<double> got = update(*ind, c);
    if (!previous) {
      previous = c.close;
      EXPECT_FALSE(got);
      continue;
    }
    const double local = std::floor(static_cast<double>(c.time) / 1000.0) + offset * 60.0;
    const size_t h = static_cast<size_t>((local - 86400.0 * std::floor(local / 86400.0)) / 3600.0);
    const double ret = c.close / *previous - 1.0;
    previous = c.close;
    std::vector<double>& seen = hours[h];
    if (seen.size() < 2) {
      EXPECT_FALSE(got) << "bar " << i;
    } else {
      const auto [mean, var] = sample_moments(seen);
      ASSERT_TRUE(got) << "bar " << i;
      EXPECT_NEAR(*got, (ret - mean) / std::sqrt(var), 1e-9) << "bar " << i;
    }
    seen.push_back(ret);
  }
}

TEST(SeasonalZScore, HourBucketsAcrossMidnightAndFallbacks) {
  constexpr int64_t kDay = 86400000;
  // 60 minutes behind UTC: 00:30 UTC is 23:30 of the day before. Bars at
  // 00:30 UTC share hour 23 with a bar at 23:59:59.999 UTC of a day before
  // 1970 read at offset 0 only when the offset is 0; here they share hour 23
  // among themselves, and 01:30 UTC is hour 0.
  auto ind = make("SeasonalZScore", {-60});
  const std::vector<Candle> candles = {
      candle(100, 100, 100, 100, 0, 0),
      candle(110, 110, 110, 110, 0, 1800000),                     // hour 23: first return
      candle(99, 99, 99, 99, 0, kDay + 1800000),                  // hour 23: second
      candle(108.9, 108.9, 108.9, 108.9, 0, 2 * kDay + 1800000),  // hour 23: third, answers
      candle(100, 100, 100, 100, 0, 3 * kDay + 5400000),          // hour 0: first
  };
  const Series out = run_candles(*ind, candles);
  EXPECT_FALSE(out[0] || out[1] || out[2] || out[4]);
  const double r1 = 110.0 / 100.0 - 1.0, r2 = 99.0 / 110.0 - 1.0, r3 = 108.9 / 99.0 - 1.0;
  const double mean = (r1 + r2) / 2.0;
  const double sd = std::sqrt((r1 - mean) * (r1 - mean) + (r2 - mean) * (r2 - mean));
  ASSERT_TRUE(out[3]);
  EXPECT_NEAR(*out[3], (r3 - mean) / sd, 1e-12);

  // One millisecond before 1970 is 23:59:59 at offset 0; a zero previous
  // close gives a return of 0; equal returns have no spread: z = 0.
  auto utc = make("SeasonalZScore", {0});
  const Series zeros =
      run_candles(*utc, {candle(0, 0, 0, 0, 0, -2 * kDay), candle(0, 0, 0, 0, 0, -kDay - 1),
                         candle(0, 0, 0, 0, 0, -1), candle(5, 5, 5, 5, 0, kDay - 1)});
  EXPECT_EQ(zeros, (Series{std::nullopt, std::nullopt, std::nullopt, 0}));
}

}  // namespace
}  // namespace ostrel::testing
