/*
 * Declares the volume-price trend. It takes no parameters and carries only its running total and
 * the previous close from bar to bar.
 */
#pragma once
// VolumePriceTrend: the running total of volume times the close's relative
// change.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class VolumePriceTrend final : public VolumeCandleIndicator<VolumePriceTrend> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Volume-price trend: running total of volume times the close's relative change";
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<VolumePriceTrend, IndicatorError> create();

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  VolumePriceTrend() = default;

  // Starts at 0 and is returned unchanged on the first bar.
  double total_ = 0.0;
  double previous_close_ = 0.0;
  // False until the first candle, so that bar only stores its close.
  bool has_previous_ = false;
};

}  // namespace ostrel
