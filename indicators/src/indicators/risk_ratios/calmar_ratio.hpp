#pragma once
// CalmarRatio: mean of the last n returns over the maximum drawdown of their
// compounded equity curve.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class CalmarRatio final : public CloseIndicator<CalmarRatio> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Mean return over the maximum drawdown of the compounded returns of the window";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<CalmarRatio, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit CalmarRatio(uint64_t n) : sum_(n, 1) {}

  WindowSum sum_;  // recomputed every n pushes
};

}  // namespace ostrel
