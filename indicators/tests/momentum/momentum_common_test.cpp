// Behaviour every momentum type shares: the first value on its stated bar, a
// skipped bar that leaves the state untouched, and the validation messages.

#include <gtest/gtest.h>

#include "momentum/momentum_testing.hpp"

namespace ostrel::testing {
namespace {

struct TypeCase {
  const char* type;
  std::vector<double> params;
  uint64_t warmup;  // warmup_period()
  uint64_t first;   // the bar (counted from 1) of the first value
  bool candle;      // candle input (else close input)
};

const std::vector<TypeCase>& type_cases() {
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
  };
  return cases;
}

TEST(MomentumCommon, FirstValueOnTheStatedBar) {
  const std::vector<Candle> candles = random_candles(200);
  for (const TypeCase& c : type_cases()) {
    SCOPED_TRACE(c.type);
    auto ind = make(c.type, c.params);
    ASSERT_TRUE(ind);
    EXPECT_EQ(ind->warmup_period(), c.warmup);
    const Series s = run_candles(*ind, candles);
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
    auto clean = make(c.type, c.params);
    auto skipping = make(c.type, c.params);
    for (size_t i = 0; i < candles.size(); ++i) {
      if (i == 3 || i == 60) {
        EXPECT_FALSE(update(*skipping, c.candle ? bad_candle : bad_close));
        EXPECT_FALSE(update(*skipping, candle(1, 1, 1, INFINITY)));
      }
      const auto expected = update(*clean, candles[i]);
      ASSERT_EQ(update(*skipping, candles[i]), expected) << i;
      if (expected) ASSERT_EQ(output_values(*skipping), output_values(*clean));
    }
  }
}

TEST(MomentumCommon, ValidationMessages) {
  const std::string limit = "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
  const std::string zero = "period must be greater than zero";
  const std::string macd_order = "invalid period: fast period must be strictly less than slow period";
  const struct {
    const char* type;
    std::vector<double> params;
    std::string reason;
  } cases[] = {
      {"MacdIndicator", {26, 12, 9}, macd_order},
      {"MacdIndicator", {12, 12, 9}, macd_order},
      {"Macd", {12, 26, 0}, "parameter #2 must be a positive integer, got 0"},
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
      {"InverseFisherTransform", {0}, "invalid period: scale must be a positive finite number"},
      {"InverseFisherTransform", {-1}, "invalid period: scale must be a positive finite number"},
      {"InverseFisherTransform", {NAN}, "parameter #0 must be finite"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(build_error(c.type, c.params),
              std::string("invalid parameters for indicator ") +
                  (std::string(c.type) == "Macd" ? "MacdIndicator" : c.type) + ": " + c.reason)
        << c.type;
  }
  EXPECT_EQ(build_error("Roc", {16777216}), "built");
  (void)zero;
}

}  // namespace
}  // namespace ostrel::testing
