#pragma once
// TdCombo: the combo countdown after a completed setup, counting bars that
// close beyond the previous close and reach beyond the previous extreme.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/demark/td_counts.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class TdCombo final : public CandleIndicator<TdCombo> {
 public:
  static constexpr std::array<std::string_view, 4> kParamNames = {"a", "setup", "b", "countdown"};
  static constexpr std::string_view kSummary =
      "Combo countdown: closes and extremes beyond the previous bar after a setup";
  static constexpr std::string_view kWarmup = "max(a, b) + 1";

  // #0 a setup lookback, #1 setup length, #2 b countdown lookback, #3
  // countdown length: positive integers.
  static Result<TdCombo, IndicatorError> create(uint64_t a, uint64_t setup, uint64_t b,
                                                uint64_t countdown);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  TdCombo(uint64_t a, uint64_t setup, uint64_t b, uint64_t countdown)
      : warmup_(std::max(a, b) + 1),
        machine_(a, setup, b, countdown, TdCountdownMachine::Rule::Combo) {}

  uint64_t warmup_;
  TdCountdownMachine machine_;
};

}  // namespace ostrel
