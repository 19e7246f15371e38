#pragma once
// AdOscillator: the Williams accumulation line minus its 13-bar simple
// average.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/volume/volume_bar.hpp"
#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class AdOscillator final : public CandleIndicator<AdOscillator> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Williams accumulation line minus its 13-bar simple average";
  static constexpr std::string_view kWarmup = "14";

  // No parameters.
  static Result<AdOscillator, IndicatorError> create();

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  static constexpr uint64_t kAverageLength = 13;

  AdOscillator() : average_(kAverageLength) {}

  volume::WilliamsLine line_;
  WindowSum average_;  // the line from the second bar on
};

}  // namespace ostrel
