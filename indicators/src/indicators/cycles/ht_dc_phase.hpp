#pragma once
// HtDcPhase: the phase, in degrees, of the smoothed close over one dominant
// cycle period.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/cycles/dc_phase_core.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class HtDcPhase final : public CloseIndicator<HtDcPhase> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Phase in degrees of the smoothed close over one Hilbert dominant cycle";
  static constexpr std::string_view kWarmup = "50";

  static Result<HtDcPhase, IndicatorError> create() { return HtDcPhase(); }

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  HtDcPhase() = default;

  DcPhaseCore core_;
};

}  // namespace ostrel
