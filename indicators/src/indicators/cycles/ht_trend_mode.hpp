#pragma once
// HtTrendMode: 1 while the close trends, 0 while it cycles, judged from the
// dominant-cycle phase, its rate of change and the distance of the smoothed
// close from its cycle-length trend line.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/cycles/dc_phase_core.hpp"
#include "input_class.hpp"
#include "kernels/hilbert_cycle.hpp"
#include "result.hpp"

namespace ostrel {

class HtTrendMode final : public CloseIndicator<HtTrendMode> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Trend (1) or cycle (0) mode of the close from the Hilbert phase and trend line";
  static constexpr std::string_view kWarmup = "50";

  static Result<HtTrendMode, IndicatorError> create() { return HtTrendMode(); }

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  HtTrendMode() = default;

  DcPhaseCore core_;
  NewestFirst<50> closes_;
  double previous_phase_ = 0.0;
  double previous_sine_ = 0.0;
  double previous_lead_ = 0.0;
  double days_in_trend_ = 0.0;
  double average1_ = 0.0;  // the previous three close averages, newest first
  double average2_ = 0.0;
  double average3_ = 0.0;
  double trend_ = 0.0;
};

}  // namespace ostrel
