// Behaviour every momentum type shares: the first value on its stated bar, a
// skipped bar that leaves the state untouched, and the validation messages.

#include <gtest/gtest.h>

#include "momentum/momentum_testing.hpp"

namespace ostrel::testing {
namespace {

// One row per type and parameter set, shared by both tests below.
struct TypeCase {
  const char* type;
  std::vector<double> params;
  uint64_t warmup;  // warmup_period()
  uint64_t first;   // the bar (counted from 1) of the first value
  bool candle;      // candle input (else close input)
};

// A function-local static, so the table is built once and shared across tests.
const std::vector<TypeCase>& type_cases() {
  // Only the Pmo row has a warm-up period (2) that differs from its first bar (55).
  // UltimateOscillator is listed with its periods in both orders and gets 29 either way. Dpo and
  // ProjectionOscillator also appear at period 1 or 2.
  static const std::vector<TypeCase> cases = {
      {"AcceleratorOscillator", {5, 34, 5}, 38, 38, true},
      {"Apo", {12, 26}, 26, 26, false},
      {"AwesomeOscillator", {5, 34}, 34, 34, true},
      {"AwesomeOscillatorHistogram", {5, 34, 5}, 39, 39, true},
      {"BalanceOfPower", {}, 1, 1, true},
      {"Cmo", {14}, 15, 15, false},
      {"Coppock", {14, 11, 10}, 24, 24, false},
      {"DisparityIndex", {14}, 14, 14, false},
      {"ElderRay", {13}, 13, 13, true},
      {"InverseFisherTransform", {0.1}, 1, 1, false},
      {"Kst", {10, 15, 20, 30, 10, 10, 10, 15, 9}, 53, 53, false},
      {"MacdFix", {9}, 34, 34, false},
      {"MacdHistogram", {12, 26, 9}, 34, 34, false},
      {"MacdIndicator", {12, 26, 9}, 34, 34, false},
      {"Mom", {10}, 11, 11, false},
      {"Ppo", {12, 26}, 26, 26, false},
      {"PpoHistogram", {12, 26, 9}, 34, 34, false},
      {"Qstick", {8}, 8, 8, true},
      {"Roc", {10}, 11, 11, false},
      {"Rocp", {10}, 11, 11, false},
      {"Rocr", {10}, 11, 11, false},
      {"Rocr100", {10}, 11, 11, false},
      {"Trix", {5}, 14, 14, false},
      {"Tsi", {25, 13}, 38, 38, false},
      {"ZeroLagMacd", {12, 26, 9}, 50, 50, false},
      {"CenterOfGravity", {10}, 10, 10, false},
      {"Cfo", {14}, 14, 14, false},
      {"CorrelationTrendIndicator", {20}, 20, 20, false},
      {"DerivativeOscillator", {14, 5, 3, 9}, 29, 29, false},
      {"Dpo", {20}, 20, 20, false},
      {"Dpo", {1}, 2, 2, false},
      {"Dpo", {2}, 3, 3, false},
      {"DynamicMomentumIndex", {14}, 31, 31, false},
      {"ElderImpulse", {13, 12, 26, 9}, 35, 35, false},
      {"FisherTransform", {10}, 10, 10, false},
      {"GatorOscillator", {13, 8, 5}, 13, 13, true},
      {"HeikinAshiOscillator", {14}, 14, 14, true},
      {"Inertia", {14, 20}, 46, 46, true},
      {"IntradayMomentumIndex", {14}, 14, 14, true},
      {"Pgo", {14}, 14, 14, true},
      {"Pmo", {35, 20}, 2, 55, false},
      {"ProjectionOscillator", {14}, 14, 14, true},
      {"ProjectionOscillator", {1}, 1, 1, true},
      {"Qqe", {14, 5, 4.236}, 72, 72, false},
      {"Rvi", {10}, 13, 13, true},
      {"Stc", {23, 50, 10, 0.5}, 68, 68, false},
      {"Tii", {30, 30}, 59, 59, false},
      {"UltimateOscillator", {7, 14, 28}, 29, 29, true},
      {"UltimateOscillator", {28, 14, 7}, 29, 29, true},
      {"UniversalOscillator", {20}, 3, 3, false},
      {"WavePm", {14, 5}, 32, 32, false},
      {"WaveTrend", {10, 21, 4}, 42, 42, true},
  };
  return cases;
}

TEST(MomentumCommon, FirstValueOnTheStatedBar) {
  // 200 candles reach past the latest first bar in the table, which is 72.
  const std::vector<Candle> candles = random_candles(200);
  for (const TypeCase& c : type_cases()) {
    SCOPED_TRACE(c.type);
    auto ind = make(c.type, c.params);
    ASSERT_TRUE(ind);
    EXPECT_EQ(ind->warmup_period(), c.warmup);
    const Series s = run_candles(*ind, candles);
    // first counts the leading empty outputs, so first + 1 is the 1-based bar of the first value.
    size_t first = 0;
    while (first < s.size() && !s[first]) ++first;
    EXPECT_EQ(first + 1, c.first);
  }
}

TEST(MomentumCommon, SkippedBarLeavesTheStateUntouched) {
  const std::vector<Candle> candles = random_candles(160, 11);
  const Candle bad_close = candle(100, 101, 99, NAN);
  const Candle bad_candle = candle(100, 99, 101, 100);  // high below low
  for (const TypeCase& c : type_cases()) {
    SCOPED_TRACE(c.type);
    // Both instances get the same good candles. Only skipping also gets two bad bars, before
    // indices 3 and 60.
    auto clean = make(c.type, c.params);
    auto skipping = make(c.type, c.params);
    for (size_t i = 0; i < candles.size(); ++i) {
      if (i == 3 || i == 60) {
        // Close-input types get a NaN close; candle types get a high below the low. Each must
        // return nothing.
        EXPECT_FALSE(update(*skipping, c.candle ? bad_candle : bad_close));
        EXPECT_FALSE(update(*skipping, candle(1, 1, 1, INFINITY)));
      }
      const auto expected = update(*clean, candles[i]);
      // Matching outputs on every later bar show that the rejected bars changed no state.
      ASSERT_EQ(update(*skipping, candles[i]), expected) << i;
      // All named outputs are compared, not just the main value.
      if (expected) ASSERT_EQ(output_values(*skipping), output_values(*clean));
    }
  }
}

TEST(MomentumCommon, ValidationMessages) {
  // Expected message for any period above the largest accepted length.
  const std::string limit = "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  // Shared by MacdIndicator, MacdHistogram and ElderImpulse.
  const std::string macd_order = "invalid period: fast period must be strictly less than slow period";
  // Several rows pin down check order. An overlong length beats an order error (Macd, Stc), a
  // factor error (Stc, Qqe) and a minimum-period error (Pmo, Inertia). For Stc, the order check
  // beats the factor check. A zero parameter is reported by its index rather than as an invalid
  // period.
  expect_build_answers({
      {"MacdIndicator", {26, 12, 9}, macd_order},
      {"MacdIndicator", {12, 12, 9}, macd_order},
      {"MacdIndicator", {12, 16777217, 9}, limit},
      {"MacdIndicator", {30, 26, 16777217}, limit},  // lengths before the order
      {"MacdHistogram", {26, 12, 9}, macd_order},
      {"MacdFix", {16777217}, limit},
      {"ZeroLagMacd", {26, 12, 9}, "invalid period: ZeroLagMACD fast period must be strictly less than slow"},
      {"Ppo", {26, 12}, "invalid period: PPO fast period must be < slow period"},
      {"PpoHistogram", {26, 12, 9}, "invalid period: PPO fast period must be < slow period"},
      {"PpoHistogram", {26, 12, 16777217}, limit},
      {"Apo", {26, 12}, "invalid period: APO fast period must be strictly less than slow"},
      {"AwesomeOscillator", {34, 5}, "invalid period: AO fast period must be strictly less than slow"},
      {"AwesomeOscillatorHistogram", {34, 5, 5},
       "invalid period: AwesomeOscillatorHistogram fast must be strictly less than slow"},
      {"AcceleratorOscillator", {34, 5, 16777217}, limit},
      {"Roc", {16777217}, limit},
      {"Mom", {18446744073709551616.0}, limit},
      {"Kst", {10, 15, 20, 30, 10, 10, 10, 15, 16777217}, limit},
      {"Coppock", {14, 11, 16777217}, limit},
      {"Pmo", {1, 20}, "invalid period: PMO smoothing periods must be >= 2"},
      {"Pmo", {35, 1}, "invalid period: PMO smoothing periods must be >= 2"},
      {"Pmo", {1, 16777217}, limit},
      {"Cfo", {1}, "invalid period: linear regression needs period >= 2"},
      {"Cfo", {0}, "parameter #0 must be a positive integer, got 0"},
      {"Inertia", {14, 1}, "invalid period: linear regression needs period >= 2"},
      {"Inertia", {16777217, 1}, limit},
      {"CorrelationTrendIndicator", {1}, "invalid period: CTI needs period >= 2"},
      {"Stc", {50, 23, 10, 0.5}, "invalid period: STC fast period must be strictly less than slow"},
      {"Stc", {23, 50, 10, 0}, "invalid period: STC factor must be a finite value in (0, 1]"},
      {"Stc", {23, 50, 10, 1.5}, "invalid period: STC factor must be a finite value in (0, 1]"},
      {"Stc", {50, 23, 10, 1.5}, "invalid period: STC fast period must be strictly less than slow"},
      {"Stc", {23, 50, 16777217, 1.5}, limit},
      {"Qqe", {14, 5, 0}, "invalid period: QQE factor must be a finite positive value"},
      {"Qqe", {16777217, 5, 0}, limit},
      {"ElderImpulse", {13, 26, 12, 9}, macd_order},
      {"ElderImpulse", {16777217, 26, 12, 9}, limit},
      {"UltimateOscillator", {7, 14, 16777217}, limit},
      {"DerivativeOscillator", {14, 5, 3, 16777217}, limit},
      {"WaveTrend", {10, 21, 0}, "parameter #2 must be a positive integer, got 0"},
      {"WavePm", {16777217, 5}, limit},
      {"Tii", {30, 16777217}, limit},
      {"DynamicMomentumIndex", {16777217}, limit},
      {"GatorOscillator", {13, 16777217, 5}, limit},
      {"InverseFisherTransform", {0}, "invalid period: scale must be a positive finite number"},
      {"InverseFisherTransform", {-1}, "invalid period: scale must be a positive finite number"},
      {"InverseFisherTransform", {NAN}, "parameter #0 must be finite"},
      {"Roc", {16777216}, ""},
  });
  // An alias is refused under its type's name.
  EXPECT_EQ(build_error("Macd", {12, 26, 0}),
            "invalid parameters for indicator MacdIndicator: parameter #2 must be a positive "
            "integer, got 0");
}

}  // namespace
}  // namespace ostrel::testing
