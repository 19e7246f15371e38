#pragma once
// CyberneticCycle: a two-pole high-pass of the four-bar weighted smooth of
// the close, which isolates its cycle component.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class CyberneticCycle final : public CloseIndicator<CyberneticCycle> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Cycle component: a two-pole high-pass with alpha 2/(n+1) of the four-bar smoothed close";
  static constexpr std::string_view kWarmup = "1";

  // #0 n: positive integer.
  static Result<CyberneticCycle, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit CyberneticCycle(uint64_t n);

  double gain_;                     // (1 − α/2)²
  double feedback1_;                // 2(1 − α)
  double feedback2_;                // (1 − α)²
  std::array<double, 3> closes_{};  // x1, x2, x3
  double smooth1_ = 0.0;
  double smooth2_ = 0.0;
  double cycle1_ = 0.0;
  double cycle2_ = 0.0;
  uint64_t seen_ = 0;  // closes taken before this one, up to 3
};

}  // namespace ostrel
