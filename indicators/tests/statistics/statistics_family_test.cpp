// What every rolling statistic shares: the first value on the warm-up bar, bad
// bars that leave no trace, and the validation messages.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "indicator_testing.hpp"

namespace ostrel::testing {
namespace {

// One type to drive through the shared tests, its build parameters, and whether it works on log
// prices.
struct Usual {
  const char* type;
  std::vector<double> params;
  bool log_prices;  // prices that are not above 0 are skipped too
};

// Each parameter set here must build. Lengths sit at or above the minimums that Validation below
// checks, such as 6 for Kurtosis and JarqueBera, which need at least 4.
const std::vector<Usual> kCloseTypes = {
    {"StdDev", {5}, false},
    {"Variance", {5}, false},
    {"ZScore", {5}, false},
    {"CoefficientOfVariation", {5}, false},
    {"Skewness", {5}, false},
    {"Kurtosis", {6}, false},
    {"JarqueBera", {6}, false},
    {"MedianAbsoluteDeviation", {6}, false},
    {"RollingQuantile", {5, 0.3}, false},
    {"RollingIqr", {6}, false},
    {"RollingPercentileRank", {5}, false},
    {"RollingMinMaxScaler", {5}, false},
    {"LinRegSlope", {5}, false},
    {"LinRegIntercept", {5}, false},
    {"LinRegAngle", {5}, false},
    {"LinearRegression", {5}, false},
    {"Tsf", {5}, false},
    {"TsfOscillator", {5}, false},
    {"RSquared", {5}, false},
    {"StandardError", {5}, false},
    {"DetrendedStdDev", {5}, false},
    {"TrendLabel", {5}, false},
    {"Autocorrelation", {8, 2}, false},
    {"HurstExponent", {12, 3}, false},
    {"SampleEntropy", {12, 2, 0.5}, false},
    {"ShannonEntropy", {8, 3}, false},
    {"LogReturn", {3}, true},
    {"RealizedVolatility", {4}, true},
    {"BipowerVariation", {4}, true},
    {"JumpIndicator", {4, 1.0}, true},
    {"RegimeLabel", {3, 4}, true},
};

// Feeds 60 random closes to each type and checks where its output starts.
TEST(StatisticsFamily, FirstValueOnTheWarmUpBar) {
  const std::vector<double> x = random_closes(60, 3);
  for (const Usual& u : kCloseTypes) {
    auto ind = make(u.type, u.params);
    ASSERT_TRUE(ind);
    const Series out = run_closes(*ind, x);
    const size_t first = first_value_bar(out);
    EXPECT_EQ(first, ind->warmup_period()) << u.type;
    // Indexing from first − 1 reads first as a count of bars from one. Every bar from the first
    // value to the end must carry a value, so no type drops back to none after warming up.
    for (size_t i = first - 1; i < out.size(); ++i) EXPECT_TRUE(out[i]) << u.type << " bar " << i;
  }
}

// Runs a clean and a dirty copy side by side. Before every bar with i % 7 == 3 the dirty copy
// receives the bad closes, and afterwards its outputs must equal the clean copy's bit for bit. So
// a skipped bar must change no window, count or carried state.
TEST(StatisticsFamily, BadClosesLeaveNoTrace) {
  const std::vector<double> x = random_closes(80, 5);
  const double inf = std::numeric_limits<double>::infinity();
  for (const Usual& u : kCloseTypes) {
    std::vector<double> bad = {std::nan(""), inf, -inf};
    // Log-price types also refuse zero and negative prices, which have no logarithm.
    if (u.log_prices) bad.insert(bad.end(), {0.0, -3.0});
    auto clean = make(u.type, u.params);
    auto dirty = make(u.type, u.params);
    ASSERT_TRUE(clean && dirty);
    for (size_t i = 0; i < x.size(); ++i) {
      if (i % 7 == 3) {
        // A skipped bar yields no value at all, even after warm-up, rather than repeating the last
        // one.
        for (double b : bad) EXPECT_FALSE(update(*dirty, close_only(b))) << u.type << " " << b;
      }
      const auto expected = update(*clean, close_only(x[i]));
      const auto actual = update(*dirty, close_only(x[i]));
      // Presence is compared first, so the value comparison below never dereferences an empty
      // result.
      ASSERT_EQ(actual.has_value(), expected.has_value()) << u.type << " bar " << i;
      if (expected) {
        ASSERT_EQ(*actual, *expected) << u.type << " bar " << i;
      }
    }
  }
}

// An empty expected message means the build must succeed; each non-empty one must be the exact
// error text.
TEST(StatisticsFamily, Validation) {
  const std::string huge = "period exceeds the maximum supported window length (see MAX_PERIOD)";
  const double big = 18446744073709551616.0;  // 2^64: decodes to the largest 64-bit value
  // Parameters are numbered from 0, and 16777217 is past the maximum length for every type tried
  // here. Boundary cases such as Skewness 3, Autocorrelation 5 with lag 4, Hurst 8 with 4 chunks
  // and SampleEntropy 6 with m 4 are accepted. The value big fails the length comparison as Hurst
  // chunks or entropy m, yet builds as ShannonEntropy bins. SeasonalZScore takes a negative i32
  // but rejects a value past the i32 range.
  expect_build_answers({
      {"StdDev", {16777217}, "invalid period: " + huge},
      {"Variance", {0}, "parameter #0 must be a positive integer, got 0"},
      {"Skewness", {2}, "invalid period: skewness needs period >= 3"},
      {"Skewness", {3}, ""},
      {"Kurtosis", {3}, "invalid period: kurtosis needs period >= 4"},
      {"JarqueBera", {3}, "invalid period: Jarque-Bera needs period >= 4"},
      {"RollingQuantile",
       {5, 1.5},
       "invalid parameter: rolling quantile must be a finite value in [0.0, 1.0]"},
      {"RollingQuantile",
       {5, -0.1},
       "invalid parameter: rolling quantile must be a finite value in [0.0, 1.0]"},
      {"RollingQuantile", {5, 1}, ""},
      {"RollingQuantile", {5}, "missing parameter #1"},
      {"RollingMinMaxScaler", {1}, "invalid period: min-max scaler needs period >= 2"},
      {"LinRegSlope", {1}, "invalid period: linear regression slope needs period >= 2"},
      {"LinRegIntercept", {1}, "invalid period: linear regression intercept needs period >= 2"},
      {"LinRegAngle", {1}, "invalid period: linear regression slope needs period >= 2"},
      {"LinearRegression", {1}, "invalid period: linear regression needs period >= 2"},
      {"Tsf", {1}, "invalid period: time series forecast needs period >= 2"},
      {"TsfOscillator", {1}, "invalid period: TSF oscillator needs period >= 2"},
      {"RSquared", {1}, "invalid period: R² needs period >= 2"},
      {"StandardError", {2}, "invalid period: standard error needs period >= 3"},
      {"DetrendedStdDev", {1}, "invalid period: detrended stddev needs period >= 2"},
      {"TrendLabel", {1}, "invalid period: trend label needs period >= 2"},
      {"Autocorrelation", {5, 5}, "invalid period: autocorrelation needs period > lag"},
      {"Autocorrelation", {5, 4}, ""},
      {"Autocorrelation", {16777217, 1}, "invalid period: " + huge},
      {"Autocorrelation", {5, 0}, "parameter #1 must be a positive integer, got 0"},
      {"HurstExponent", {20, 1}, "invalid period: Hurst chunks must be >= 2"},
      {"HurstExponent", {7, 4}, "invalid period: Hurst period must be >= 2 * chunks"},
      {"HurstExponent", {8, 4}, ""},
      {"HurstExponent", {100, big}, "invalid period: Hurst period must be >= 2 * chunks"},
      {"HurstExponent",
       {16777216, 9223372036854775808.0},
       "invalid period: Hurst period must be >= 2 * chunks"},
      {"SampleEntropy", {5, 4, 0.2}, "invalid period: sample entropy needs period >= m + 2"},
      {"SampleEntropy", {6, 4, 0.2}, ""},
      {"SampleEntropy", {5, big, 0.2}, "invalid period: sample entropy needs period >= m + 2"},
      {"SampleEntropy", {16777217, 2, 0.2}, "invalid period: " + huge},
      {"SampleEntropy",
       {10, 2, 0},
       "invalid parameter: sample entropy r_factor must be finite and positive"},
      {"SampleEntropy",
       {10, 2, -1},
       "invalid parameter: sample entropy r_factor must be finite and positive"},
      {"ShannonEntropy", {10, 1}, "invalid period: Shannon entropy needs bins >= 2"},
      {"ShannonEntropy", {10, big}, ""},
      {"LogReturn", {16777217}, "invalid period: " + huge},
      {"BipowerVariation", {1}, "invalid period: bipower variation period must be >= 2"},
      {"JumpIndicator", {1, 2}, "invalid period: jump indicator needs period >= 2"},
      {"JumpIndicator",
       {5, 0},
       "invalid parameter: jump indicator threshold must be finite and positive"},
      {"RegimeLabel", {1, 5}, "invalid period: regime label needs vol_period >= 2"},
      {"RegimeLabel", {5, 1}, "invalid period: regime label needs lookback >= 2"},
      {"RegimeLabel", {5, 16777217}, "invalid period: " + huge},
      {"SeasonalZScore", {-720}, ""},
      {"SeasonalZScore", {2147483648.0}, "parameter #0 must be an i32, got 2147483648"},
  });
}

}  // namespace
}  // namespace ostrel::testing
