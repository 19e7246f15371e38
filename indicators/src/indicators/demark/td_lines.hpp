#pragma once
// TdLines: resistance at the highest high of a completed buy setup, support at
// the lowest low of a completed sell setup; NaN for a level not yet set.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "indicators/demark/td_levels.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class TdLines final : public CandleIndicator<TdLines> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"a", "setup"};
  static constexpr std::string_view kSummary =
      "Setup lines: highest high of a completed buy setup, lowest low of a completed sell setup";
  static constexpr std::string_view kWarmup = "a + 1";
  static constexpr std::array<std::string_view, 2> kOutputs = {"resistance", "support"};

  // #0 a lookback, #1 setup length: positive integers.
  static Result<TdLines, IndicatorError> create(uint64_t a, uint64_t setup);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  TdLines(uint64_t a, uint64_t setup) : warmup_(a + 1), machine_(a, setup, kOutputs) {}

  static constexpr double kInfinity = std::numeric_limits<double>::infinity();

  uint64_t warmup_;
  TdLevelMachine machine_;
  double highest_ = -kInfinity;  // of the running buy setup
  double lowest_ = kInfinity;    // of the running sell setup
};

}  // namespace ostrel
