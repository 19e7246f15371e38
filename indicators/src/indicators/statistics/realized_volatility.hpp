#pragma once
// RealizedVolatility: square root of the sum of the last n squared log returns
// (not annualised); prices that are not above 0 are skipped.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class RealizedVolatility final : public CloseIndicator<RealizedVolatility> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Realized volatility: root of the sum of the last n squared log returns";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<RealizedVolatility, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit RealizedVolatility(uint64_t n);

  WindowSum squares_;               // of r², recomputed every n pushes
  std::optional<double> previous_;  // the last accepted price
};

}  // namespace ostrel
