/*
 * Declares the volatility ratio indicator. Its state is the previous close, a seed sum and count
 * for the first n true ranges, and the exponential average updated with weights alpha and beta.
 */
#pragma once
// VolatilityRatio: today's true range over its exponential average up to
// yesterday.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class VolatilityRatio final : public CandleIndicator<VolatilityRatio> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "True range over its exponential average before this bar; 0 when that average is not "
      "positive";
  static constexpr std::string_view kWarmup = "n + 2";

  // #0 n: positive integer.
  static Result<VolatilityRatio, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit VolatilityRatio(uint64_t n);

  uint64_t n_;
  double alpha_;  // 2/(n + 1)
  double beta_;   // 1 − alpha
  std::optional<double> previous_close_;
  double seed_sum_ = 0.0;
  // Counts seeded true ranges up to n. Once it reaches n the average is live and seed_sum_ is no
  // longer touched.
  uint64_t seed_count_ = 0;
  double average_ = 0.0;
};

}  // namespace ostrel
