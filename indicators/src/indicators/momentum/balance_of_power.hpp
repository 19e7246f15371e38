/*
 * Declares balance of power, a candle indicator with no parameters. It answers from the current
 * candle alone, so it keeps no state and has a value from the first bar.
 */
#pragma once
// BalanceOfPower: the candle body over its range, (close − open)/(high − low).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class BalanceOfPower final : public CandleIndicator<BalanceOfPower> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Balance of power: (close - open) / (high - low), 0 for a bar without range";
  static constexpr std::string_view kWarmup = "1";

  static Result<BalanceOfPower, IndicatorError> create() { return BalanceOfPower(); }

  std::optional<double> push(const Candle& candle) {
    // A bar with high equal to low would divide by zero, so it answers 0 instead.
    if (candle.high == candle.low) return 0.0;
    return (candle.close - candle.open) / (candle.high - candle.low);
  }
  uint64_t warmup_period() const override { return 1; }

 private:
  BalanceOfPower() = default;
};

}  // namespace ostrel
