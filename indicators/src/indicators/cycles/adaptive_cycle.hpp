#pragma once
// AdaptiveCycle: half the Hilbert dominant cycle period in whole bars, a
// length for adaptive indicators.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/hilbert_cycle.hpp"
#include "result.hpp"

namespace ostrel {

class AdaptiveCycle final : public CloseIndicator<AdaptiveCycle> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Half the Hilbert dominant cycle period, rounded to whole bars and limited to 3..25";
  static constexpr std::string_view kWarmup = "50";

  static Result<AdaptiveCycle, IndicatorError> create() { return AdaptiveCycle(); }

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  AdaptiveCycle() = default;

  HilbertCycle cycle_;
};

}  // namespace ostrel
