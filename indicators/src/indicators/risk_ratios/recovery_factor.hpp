#pragma once
// RecoveryFactor: the return since the first level over the largest drawdown
// seen so far, over the whole run.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class RecoveryFactor final : public CloseIndicator<RecoveryFactor> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Return since the first level over the largest drawdown so far, over the whole run";
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<RecoveryFactor, IndicatorError> create();

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  RecoveryFactor() = default;

  double first_ = 0.0;
  double peak_ = 0.0;
  double largest_drawdown_ = 0.0;
  bool started_ = false;
};

}  // namespace ostrel
