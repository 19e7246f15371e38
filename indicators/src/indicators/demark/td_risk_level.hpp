#pragma once
// TdRiskLevel: below a completed buy setup, its lowest low less that bar's
// true range; above a completed sell setup, its highest high plus that bar's
// true range. NaN for a level not yet set.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "indicators/demark/td_levels.hpp"
#include "input_class.hpp"
#include "kernels/true_range.hpp"
#include "result.hpp"

namespace ostrel {

class TdRiskLevel final : public CandleIndicator<TdRiskLevel> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"a", "setup"};
  static constexpr std::string_view kSummary =
      "Setup risk levels: the setup's extreme pushed out by the true range of its bar";
  static constexpr std::string_view kWarmup = "a + 1";
  static constexpr std::array<std::string_view, 2> kOutputs = {"buy_risk", "sell_risk"};

  // #0 a lookback, #1 setup length: positive integers.
  static Result<TdRiskLevel, IndicatorError> create(uint64_t a, uint64_t setup);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  TdRiskLevel(uint64_t a, uint64_t setup) : warmup_(a + 1), machine_(a, setup, kOutputs) {}

  // The extreme of one side's running setup and the true range of its bar.
  struct Tracker {
    bool active = false;
    double extreme = 0.0;
    double range = 0.0;
  };

  uint64_t warmup_;
  TdLevelMachine machine_;
  TrueRangeStage true_range_;
  Tracker buy_;   // lowest low
  Tracker sell_;  // highest high
};

}  // namespace ostrel
