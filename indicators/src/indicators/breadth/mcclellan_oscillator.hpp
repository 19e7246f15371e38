#pragma once
// McClellanOscillator: the fast (0.1) minus the slow (0.05) exponential
// average of the breadth ratio (A − D) / max(A + D, 1) · 1000; both averages
// start at the first ratio, so the first value is 0.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/breadth/mcclellan_averages.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class McClellanOscillator final : public CrossSectionIndicator<McClellanOscillator> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "McClellan oscillator: fast minus slow exponential average of the net advancing share";
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<McClellanOscillator, IndicatorError> create();

  std::optional<double> push(const ValidCrossSection& section);
  uint64_t warmup_period() const override;

 private:
  McClellanOscillator() = default;

  McClellanAverages averages_;
};

}  // namespace ostrel
