#pragma once
// OIWeighted: open-interest-weighted mean of the mark price over every tick
// since the start; unguarded, so an all-zero open interest answers NaN.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class OIWeighted final : public DerivativesIndicator<OIWeighted> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Mark price weighted by open interest over every tick since the start";
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<OIWeighted, IndicatorError> create();

  std::optional<double> push(const ValidDerivativesTick& tick);
  uint64_t warmup_period() const override;

 private:
  OIWeighted() = default;

  double weighted_ = 0.0;  // sum of open interest times mark price
  double weights_ = 0.0;   // sum of open interest
};

}  // namespace ostrel
