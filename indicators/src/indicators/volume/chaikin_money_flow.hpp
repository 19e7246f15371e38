#pragma once
// ChaikinMoneyFlow: money-flow volume over volume across the last n bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class ChaikinMoneyFlow final : public VolumeCandleIndicator<ChaikinMoneyFlow> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Chaikin money flow: summed money-flow volume over summed volume of the last n bars";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<ChaikinMoneyFlow, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit ChaikinMoneyFlow(uint64_t n) : flow_(n), volume_(n) {}

  WindowSum flow_;    // volume · money-flow multiplier
  WindowSum volume_;  // exactly 0 while the window holds no volume
};

}  // namespace ostrel
