#pragma once
// SortinoRatio: mean return above a target over the downside deviation of
// the last n returns (root mean square of the shortfalls below the target).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class SortinoRatio final : public CloseIndicator<SortinoRatio> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "target"};
  static constexpr std::string_view kSummary =
      "Mean return above a target over the downside deviation of the returns below it";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2; #1 target: real.
  static Result<SortinoRatio, IndicatorError> create(uint64_t n, double target);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  SortinoRatio(uint64_t n, double target) : sum_(n, 1), target_(target) {}

  WindowSum sum_;  // recomputed every n pushes
  double target_;
};

}  // namespace ostrel
