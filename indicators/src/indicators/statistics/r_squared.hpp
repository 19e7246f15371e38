#pragma once
// RSquared: coefficient of determination of the least-squares line
// through the last n closes, in [0, 1]; 1 for a flat window.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/regression_window.hpp"
#include "result.hpp"

namespace ostrel {

class RSquared final : public CloseIndicator<RSquared> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Coefficient of determination of the line through the last n closes; 1 when flat";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<RSquared, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit RSquared(uint64_t n);

  RegressionWindow fit_;
};

}  // namespace ostrel
