#pragma once
// EstimatedLeverageRatio: the bar's close over the reference close; no value
// when the reference close is within machine epsilon of 0 or the quotient is
// not finite.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class EstimatedLeverageRatio final : public PairIndicator<EstimatedLeverageRatio> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Close over the reference close; none for a reference near 0 or a non-finite quotient";
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<EstimatedLeverageRatio, IndicatorError> create();

  std::optional<double> push(double close, double reference);
  uint64_t warmup_period() const override;

 private:
  EstimatedLeverageRatio() = default;
};

}  // namespace ostrel
