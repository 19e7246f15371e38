/*
 * Declares a parameterless indicator that owns its own McClellanAverages and a running total. Each
 * push advances the averages once and adds the resulting oscillator to that total, so the averages
 * and the sum stay in step.
 */
#pragma once
// McClellanSummationIndex: the running sum, from 0, of the McClellan
// oscillator; 0 on the first cross-section.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/breadth/mcclellan_averages.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class McClellanSummationIndex final : public CrossSectionIndicator<McClellanSummationIndex> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "McClellan summation index: running sum of the McClellan oscillator";
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<McClellanSummationIndex, IndicatorError> create();

  std::optional<double> push(const ValidCrossSection& section);
  uint64_t warmup_period() const override;

 private:
  McClellanSummationIndex() = default;

  McClellanAverages averages_;
  // Changed only by addition in push; because the first oscillator is 0, the first value is 0.
  double sum_ = 0.0;
};

}  // namespace ostrel
