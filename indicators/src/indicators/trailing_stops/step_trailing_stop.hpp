#pragma once
// StepTrailingStop: a stop on a grid of whole steps, one step or more behind
// the close; it trails in whole steps and flips side when the close crosses it.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class StepTrailingStop final : public CloseIndicator<StepTrailingStop> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"step"};
  static constexpr std::string_view kSummary =
      "Stop on a grid of whole steps one step behind the close, trailing and flipping on a cross";
  static constexpr std::string_view kWarmup = "1";

  // #0 step: real > 0.
  static Result<StepTrailingStop, IndicatorError> create(double step);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit StepTrailingStop(double step) : step_(step) {}

  double step_;
  double stop_ = 0.0;
  bool long_ = true;
  bool started_ = false;
};

}  // namespace ostrel
