// What the pair models share: validation messages (lower bounds that must not
// wrap for parameters near 2^64), the first value on the warm-up bar, and
// skipped bars that leave no trace.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "indicators/pair_models/granger_causality.hpp"
#include "indicators/pair_models/kalman_hedge_ratio.hpp"
#include "indicators/pair_models/lead_lag_cross_correlation.hpp"
#include "pair_models/pair_models_testing.hpp"

namespace ostrel::testing::pair_models {
namespace {

// Each entry gives a type name, its parameters as doubles and the expected build error, where an
// empty string means the build succeeds. The pairs just on either side of a rule pin its exact
// bound.
TEST(PairModels, ValidationMessages) {
  const std::string max_period =
      "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  // With adf_lags = 2^63, 2*adf_lags + 4 wraps to 4 in 64-bit arithmetic, which period 100 would
  // pass. The refusal expected below shows that the bound is checked without wrapping.
  const double two_to_63 = 9223372036854775808.0;
  const double near_third_of_2_64 = 6148914691236517376.0;  // 3·lag + 2 wraps to 514
  // The matrix-limit rows use the smallest period each rule allows. For example, 8196 = 2·4096 + 4
  // and 6143 = 3·2047 + 2. Cointegration solves for adf_lags + 1 coefficients, so 4095 gives 4096.
  // Granger solves for 2·lag + 1, so 2047 gives 4095. One more lag passes NormalEquations' 4096
  // limit. Lead-lag spans window + 2·max_lag bars, so 16777214 + 2 reaches 2^24 and 16777215 + 2
  // exceeds it.
  expect_build_answers({
      {"Cointegration", {5, 1}, "invalid period: cointegration needs period >= 2*adf_lags + 4"},
      {"Cointegration", {6, 1}, ""},
      {"Cointegration", {100, two_to_63},
       "invalid period: cointegration needs period >= 2*adf_lags + 4"},
      {"Cointegration", {16777217, 1}, max_period},
      {"Cointegration", {8196, 4095}, ""},  // a 4096² matrix
      {"Cointegration", {8198, 4096}, max_period},
      {"Cointegration", {100, 0}, "parameter #1 must be a positive integer, got 0"},
      {"GrangerCausality", {4, 1}, "invalid period: granger causality needs period >= 3*lag + 2"},
      {"GrangerCausality", {5, 1}, ""},
      {"GrangerCausality", {600, near_third_of_2_64},
       "invalid period: granger causality needs period >= 3*lag + 2"},
      {"GrangerCausality", {6143, 2047}, ""},  // 4095² elements
      {"GrangerCausality", {6146, 2048}, max_period},
      {"GrangerCausality", {0, 1}, "parameter #0 must be a positive integer, got 0"},
      {"HasbrouckInformationShare", {5}, "invalid period: information share needs period >= 6"},
      {"HasbrouckInformationShare", {6}, ""},
      {"HasbrouckInformationShare", {16777217}, max_period},
      {"KalmanHedgeRatio", {0, 1}, "invalid parameter: kalman hedge ratio needs delta in (0, 1)"},
      {"KalmanHedgeRatio", {1, 1}, "invalid parameter: kalman hedge ratio needs delta in (0, 1)"},
      {"KalmanHedgeRatio", {0.5, 0},
       "invalid parameter: kalman hedge ratio needs observation_var > 0"},
      {"KalmanHedgeRatio", {0.5, -1},
       "invalid parameter: kalman hedge ratio needs observation_var > 0"},
      {"KalmanHedgeRatio", {0.5}, "missing parameter #1"},
      {"LeadLagCrossCorrelation", {1, 1},
       "invalid period: lead-lag cross-correlation needs window >= 2"},
      {"LeadLagCrossCorrelation", {16777214, 1}, ""},
      {"LeadLagCrossCorrelation", {16777215, 1}, max_period},
      {"LeadLagCrossCorrelation", {10, two_to_63}, max_period},
      {"OuHalfLife", {2}, "invalid period: OU half-life needs period >= 3"},
      {"OuHalfLife", {16777217}, max_period},
      {"SpreadAr1Coefficient", {2}, "invalid period: AR(1) spread coefficient needs period >= 3"},
      {"SpreadHurst", {7}, "invalid period: spread Hurst needs period >= 8"},
      {"SpreadHurst", {8}, ""},
      {"VarianceRatio", {10, 1}, "invalid period: variance ratio needs q >= 2"},
      {"VarianceRatio", {10, 9}, "invalid period: variance ratio needs period >= q + 2"},
      {"VarianceRatio", {10, 8}, ""},
      {"VarianceRatio", {10, 1.8446744073709552e19},
       "invalid period: variance ratio needs period >= q + 2"},
      {"VarianceRatio", {16777217, 2}, max_period},
  });
  // Values the registry's decoding never lets through, refused by the types.
  EXPECT_EQ(GrangerCausality::create(100, 0).error().display(),
            "invalid period: granger causality needs lag >= 1");
  // Lags of 0 fail earlier in the registry, as the table's positive-integer messages show, so only
  // direct creation reaches these checks.
  EXPECT_EQ(LeadLagCrossCorrelation::create(10, 0).error().display(),
            "invalid period: lead-lag cross-correlation needs max_lag >= 1");
  // A NaN delta gets the same message as a delta outside (0, 1), and an infinite observation_var
  // gets the same message as a non-positive one.
  EXPECT_EQ(KalmanHedgeRatio::create(NAN, 1).error().display(),
            "invalid parameter: kalman hedge ratio needs delta in (0, 1)");
  EXPECT_EQ(KalmanHedgeRatio::create(0.5, INFINITY).error().display(),
            "invalid parameter: kalman hedge ratio needs observation_var > 0");
}

// Parameters for one build of each pair type, shared by the tests below.
struct Row {
  const char* type;
  std::vector<double> params;
  // The 1-based bar on which the first value appears. Hasbrouck needs period + 2 bars, and
  // lead-lag needs window + 2·max_lag bars (10 + 2·3 = 16).
  uint64_t warmup;
};

const Row kRows[] = {
    {"Cointegration", {20, 2}, 20},
    {"GrangerCausality", {20, 2}, 20},
    {"HasbrouckInformationShare", {10}, 12},
    {"KalmanHedgeRatio", {0.01, 0.1}, 1},
    {"LeadLagCrossCorrelation", {10, 3}, 16},
    {"OuHalfLife", {10}, 10},
    {"SpreadAr1Coefficient", {10}, 10},
    {"SpreadHurst", {16}, 16},
    {"VarianceRatio", {12, 3}, 12},
};

// Two copies of each type see the same 150 pairs. Before bars at i % 11 equal to 3, 6 or 9, the
// holed copy also gets one refused bar. Its answers and outputs must then match the clean copy
// exactly.
TEST(PairModels, FirstValueOnTheWarmUpBarAndSkippedBarsLeaveNoTrace) {
  const PairSeries p = random_pairs(150);
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.type);
    auto clean = make(row.type, row.params);
    auto holed = make(row.type, row.params);
    ASSERT_TRUE(clean && holed);
    EXPECT_EQ(clean->warmup_period(), row.warmup);
    for (size_t i = 0; i < p.x.size(); ++i) {
      // Before some bars, a bar the pair input refuses.
      switch (i % 11) {
        case 3:
          // A refused bar has no reference value.
          EXPECT_FALSE(update_pair(*holed, p.x[i], std::nullopt));
          break;
        case 6:
          // A refused bar has a NaN close.
          EXPECT_FALSE(update_pair(*holed, NAN, p.y[i]));
          break;
        case 9:
          // A refused bar has an infinite reference.
          EXPECT_FALSE(update_pair(*holed, p.x[i], -INFINITY));
          break;
      }
      const auto expected = update_pair(*clean, p.x[i], p.y[i]);
      const auto actual = update_pair(*holed, p.x[i], p.y[i]);
      // The first value appears exactly at index warmup − 1 and on every later bar.
      ASSERT_EQ(expected.has_value(), i + 1 >= row.warmup) << "bar " << i;
      ASSERT_EQ(actual.has_value(), expected.has_value()) << "bar " << i;
      if (!expected) continue;
      ASSERT_EQ(*actual, *expected) << "bar " << i;
      ASSERT_TRUE(std::isfinite(*expected)) << "bar " << i;
      const auto outputs = holed->outputs();
      ASSERT_EQ(outputs.size(), clean->outputs().size());
      // For types that publish outputs, the first output is the value update returned.
      if (!outputs.empty()) {
        ASSERT_EQ(outputs[0].value, *expected);
      }
    }
  }
}

// Forty bars exceed every warm-up in kRows (at most 20), yet none of them may give a value when
// the reference is missing.
TEST(PairModels, NoValueWithoutAReferenceFeed) {
  for (const Row& row : kRows) {
    auto ind = make(row.type, row.params);
    ASSERT_TRUE(ind);
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(update_pair(*ind, 100.0 + i, std::nullopt));
  }
}

}  // namespace
}  // namespace ostrel::testing::pair_models
