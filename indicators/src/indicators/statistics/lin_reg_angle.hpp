#pragma once
// LinRegAngle: slope of the least-squares line through the last n
// closes as an angle in degrees.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/regression_window.hpp"
#include "result.hpp"

namespace ostrel {

class LinRegAngle final : public CloseIndicator<LinRegAngle> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Slope of the least-squares line through the last n closes, as an angle in degrees";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<LinRegAngle, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit LinRegAngle(uint64_t n);

  RegressionWindow fit_;
};

}  // namespace ostrel
