#pragma once
// FundingImpliedApr: the funding rate scaled to a year, as a fraction.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class FundingImpliedApr final : public DerivativesIndicator<FundingImpliedApr> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"intervals_per_year"};
  static constexpr std::string_view kSummary =
      "Funding rate times the funding intervals per year, as a fraction";
  static constexpr std::string_view kWarmup = "1";

  // #0 intervals per year: real, finite and above 0.
  static Result<FundingImpliedApr, IndicatorError> create(double intervals_per_year);

  std::optional<double> push(const ValidDerivativesTick& tick);
  uint64_t warmup_period() const override;

 private:
  explicit FundingImpliedApr(double intervals_per_year) : multiplier_(intervals_per_year) {}

  double multiplier_;
};

}  // namespace ostrel
