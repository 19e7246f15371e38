#pragma once
// FundingRateMean: mean of the last n funding rates.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class FundingRateMean final : public DerivativesIndicator<FundingRateMean> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary = "Mean of the last n funding rates";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<FundingRateMean, IndicatorError> create(uint64_t n);

  std::optional<double> push(const ValidDerivativesTick& tick);
  uint64_t warmup_period() const override;

 private:
  // The running sum is recomputed from the window every n pushes.
  explicit FundingRateMean(uint64_t n) : sum_(n, 1) {}

  WindowSum sum_;
};

}  // namespace ostrel
