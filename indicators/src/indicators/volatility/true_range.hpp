/*
 * Declares the parameterless true-range indicator. Its only state is a true-range stage, and all
 * of its values come from that stage.
 */
#pragma once
// TrueRange: the candle's range extended to the previous close.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/true_range.hpp"
#include "result.hpp"

namespace ostrel {

class TrueRange final : public CandleIndicator<TrueRange> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Range of the bar extended to the previous close; high - low on the first bar";
  // One bar is enough, since the first bar already yields high − low.
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<TrueRange, IndicatorError> create();

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  // Private, so instances come only from create, which has nothing to validate.
  TrueRange() = default;

  TrueRangeStage stage_;
};

}  // namespace ostrel
