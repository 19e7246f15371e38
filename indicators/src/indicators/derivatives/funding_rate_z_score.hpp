#pragma once
// FundingRateZScore: distance of the funding rate from the mean of the last
// n funding rates (the current one included), in population standard
// deviations; 0 for a flat window.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class FundingRateZScore final : public DerivativesIndicator<FundingRateZScore> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Z-score of the funding rate over the last n funding rates; 0 when they are flat";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<FundingRateZScore, IndicatorError> create(uint64_t n);

  std::optional<double> push(const ValidDerivativesTick& tick);
  uint64_t warmup_period() const override;

 private:
  explicit FundingRateZScore(uint64_t n) : moments_(n) {}

  MomentWindow moments_;
};

}  // namespace ostrel
