/*
 * Declares a stateless candle-fed indicator with no parameters, whose factory always succeeds.
 */
#pragma once
// HighLowRange: the bar's range relative to its close.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class HighLowRange final : public CandleIndicator<HighLowRange> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary = "Range of the bar over its close; 0 at a zero close";
  // One candle is enough, since push uses nothing but the current bar.
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<HighLowRange, IndicatorError> create();

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  // Private, so instances come only from create.
  HighLowRange() = default;
};

}  // namespace ostrel
