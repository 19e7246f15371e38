#pragma once
// CoefficientOfVariation: standard deviation over mean of the last n closes
// (signed, not a percentage); 0 for a zero mean.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class CoefficientOfVariation final : public CloseIndicator<CoefficientOfVariation> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Standard deviation over the mean of the last n closes, signed; 0 for a zero mean";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<CoefficientOfVariation, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit CoefficientOfVariation(uint64_t n);

  MomentWindow moments_;
};

}  // namespace ostrel
