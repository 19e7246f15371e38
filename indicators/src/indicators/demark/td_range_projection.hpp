#pragma once
// TdRangeProjection: the next bar's projected high and low from this bar's
// prices, weighted by the bar's direction.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class TdRangeProjection final : public CandleIndicator<TdRangeProjection> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Projected high and low of the next bar from this bar's direction-weighted prices";
  static constexpr std::string_view kWarmup = "1";
  static constexpr std::array<std::string_view, 2> kOutputs = {"high", "low"};

  // No parameters.
  static Result<TdRangeProjection, IndicatorError> create();

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  TdRangeProjection() = default;

  Components<2> components_{kOutputs};
};

}  // namespace ostrel
