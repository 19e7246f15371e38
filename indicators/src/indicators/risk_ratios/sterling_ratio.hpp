#pragma once
// SterlingRatio: mean of the last n returns over the average depth of the
// drawdown episodes of their compounded equity curve.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class SterlingRatio final : public CloseIndicator<SterlingRatio> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Mean return over the average drawdown episode depth of the compounded returns";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<SterlingRatio, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit SterlingRatio(uint64_t n) : window_(n) {}

  ValueWindow<double> window_;
};

}  // namespace ostrel
