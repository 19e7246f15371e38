#pragma once
// IntradayIntensity: volume weighted by where the close sits in the bar's
// range, bar by bar; 0 for a bar without range.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class IntradayIntensity final : public VolumeCandleIndicator<IntradayIntensity> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Intraday intensity: volume times (2·close − high − low) / (high − low), per bar";
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<IntradayIntensity, IndicatorError> create();

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  IntradayIntensity() = default;
};

}  // namespace ostrel
