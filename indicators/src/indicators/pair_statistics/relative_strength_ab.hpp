#pragma once
// RelativeStrengthAB: the ratio close / reference close with its simple
// moving average and its RSI. The reference must be above 0.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/relative_strength/rsi_core.hpp"
#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class RelativeStrengthAB final : public PairIndicator<RelativeStrengthAB> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"ma", "rsi"};
  static constexpr std::string_view kSummary =
      "Ratio of close to reference close with its Sma(ma) and Rsi(rsi)";
  static constexpr std::string_view kWarmup = "max(ma, rsi + 1)";
  static constexpr std::array<std::string_view, 3> kOutputs = {"ratio", "ratio_ma", "ratio_rsi"};

  // #0 ma: positive integer; #1 rsi: positive integer.
  static Result<RelativeStrengthAB, IndicatorError> create(uint64_t ma, uint64_t rsi);

  std::optional<double> push(double x, double y);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  RelativeStrengthAB(uint64_t ma, uint64_t rsi)
      : average_(ma), rsi_(rsi), warmup_(ma > rsi + 1 ? ma : rsi + 1) {}

  WindowSum average_;
  RsiCore rsi_;
  uint64_t warmup_;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
