#pragma once
// LinRegSlope: slope of the least-squares line through the last n
// closes against their bar position.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/regression_window.hpp"
#include "result.hpp"

namespace ostrel {

class LinRegSlope final : public CloseIndicator<LinRegSlope> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Slope of the least-squares line through the last n closes, per bar";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<LinRegSlope, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit LinRegSlope(uint64_t n);

  RegressionWindow fit_;
};

}  // namespace ostrel
