#pragma once
// JumpIndicator: classifies each log return against the last n before it:
// +1 above mean + threshold·s, -1 below mean - threshold·s, else 0 (s the
// sample standard deviation; 0 for a flat window).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class JumpIndicator final : public CloseIndicator<JumpIndicator> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "threshold"};
  static constexpr std::string_view kSummary =
      "Jump flag of the log return against the last n: +1 or -1 beyond threshold·σ, else 0";
  static constexpr std::string_view kWarmup = "n + 2";

  // #0 n: positive integer; #1 threshold: real above 0.
  static Result<JumpIndicator, IndicatorError> create(uint64_t n, double threshold);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  JumpIndicator(uint64_t n, double threshold);

  MomentWindow returns_;
  double threshold_;
  std::optional<double> previous_;  // the last accepted price
};

}  // namespace ostrel
