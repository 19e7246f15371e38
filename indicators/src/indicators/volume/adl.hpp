#pragma once
// Adl: the accumulation/distribution line, the running total of volume
// weighted by where the close sits in the bar's range.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class Adl final : public VolumeCandleIndicator<Adl> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Accumulation/distribution line: running total of volume times the close-location multiplier";
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<Adl, IndicatorError> create();

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  Adl() = default;

  double line_ = 0.0;
};

}  // namespace ostrel
