#pragma once
// TdSequential: the setup count, the qualified countdown and the direction of
// the sequential count.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/demark/td_counts.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class TdSequential final : public CandleIndicator<TdSequential> {
 public:
  static constexpr std::array<std::string_view, 4> kParamNames = {"a", "setup", "b", "countdown"};
  static constexpr std::string_view kSummary =
      "Setup count, qualified countdown and direction of the sequential count";
  static constexpr std::string_view kWarmup = "max(a, b) + 1";
  static constexpr std::array<std::string_view, 3> kOutputs = {"setup", "countdown", "direction"};

  // #0 a setup lookback, #1 setup length, #2 b countdown lookback, #3
  // countdown length: positive integers.
  static Result<TdSequential, IndicatorError> create(uint64_t a, uint64_t setup, uint64_t b,
                                                     uint64_t countdown);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  TdSequential(uint64_t a, uint64_t setup, uint64_t b, uint64_t countdown)
      : warmup_(std::max(a, b) + 1),
        machine_(a, setup, b, countdown, TdCountdownMachine::Rule::Qualified) {}

  uint64_t warmup_;
  TdCountdownMachine machine_;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
