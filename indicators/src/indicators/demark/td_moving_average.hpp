#pragma once
// TdMovingAverage: two simple averages of the bar's high-low midpoint, over
// st1 and the longer st2 bars.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class TdMovingAverage final : public CandleIndicator<TdMovingAverage> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"st1", "st2"};
  static constexpr std::string_view kSummary =
      "Short and long simple averages of the high-low midpoint";
  static constexpr std::string_view kWarmup = "st2";
  static constexpr std::array<std::string_view, 2> kOutputs = {"st1", "st2"};

  // #0 st1, #1 st2 periods: positive integers, st1 < st2.
  static Result<TdMovingAverage, IndicatorError> create(uint64_t st1, uint64_t st2);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  TdMovingAverage(uint64_t st1, uint64_t st2)
      : short_(static_cast<size_t>(st1)), long_(static_cast<size_t>(st2)) {}

  WindowSum short_;
  WindowSum long_;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
