#pragma once
// SineWave: the sine of the dominant-cycle phase; its 45-degree lead is kept
// beside it.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/cycles/dc_phase_core.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class SineWave final : public CloseIndicator<SineWave> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary = "Sine of the Hilbert dominant-cycle phase";
  static constexpr std::string_view kWarmup = "50";

  static Result<SineWave, IndicatorError> create() { return SineWave(); }

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  SineWave() = default;

  DcPhaseCore core_;
  double lead_ = 0.0;  // the sine of the phase advanced by 45 degrees
};

}  // namespace ostrel
