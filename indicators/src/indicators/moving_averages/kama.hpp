#pragma once
// Kama: adaptive moving average whose smoothing follows the efficiency ratio
// of the last e bars (net move over the sum of the bar-to-bar moves).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class Kama final : public CloseIndicator<Kama> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"efficiency", "fast", "slow"};
  static constexpr std::string_view kSummary =
      "Adaptive average: smoothing between 2/(fast+1) and 2/(slow+1) by the efficiency ratio";
  static constexpr std::string_view kWarmup = "efficiency + 1";

  // #0 efficiency period e, #1 fast period f, #2 slow period s: positive
  // integers, f < s.
  static Result<Kama, IndicatorError> create(uint64_t e, uint64_t f, uint64_t s);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  Kama(uint64_t e, uint64_t f, uint64_t s);

  ValueWindow<double> window_;  // the last e + 1 closes
  double fast_;                 // 2/(f + 1)
  double slow_;                 // 2/(s + 1)
  double value_ = 0.0;
  bool has_value_ = false;
};

}  // namespace ostrel
