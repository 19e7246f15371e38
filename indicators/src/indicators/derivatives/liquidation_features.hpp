#pragma once
// LiquidationFeatures: the tick's long and short liquidations, their
// difference, their total and the imbalance (difference over total, 0 when
// there were none). The answer is the long liquidation.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class LiquidationFeatures final : public DerivativesIndicator<LiquidationFeatures> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Long and short liquidations with their net, total and imbalance";
  static constexpr std::string_view kWarmup = "1";
  static constexpr std::array<std::string_view, 5> kOutputs = {"long", "short", "net", "total",
                                                               "imbalance"};

  // No parameters.
  static Result<LiquidationFeatures, IndicatorError> create();

  std::optional<double> push(const ValidDerivativesTick& tick);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  LiquidationFeatures() = default;

  Components<5> components_{kOutputs};
};

}  // namespace ostrel
