#pragma once
// PercentB: where the close sits between the lower and upper Bollinger
// bands.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class PercentB final : public CloseIndicator<PercentB> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "multiplier"};
  static constexpr std::string_view kSummary =
      "Position of the close between the Bollinger bands; 0.5 when the bands meet";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer; #1 multiplier k: real > 0.
  static Result<PercentB, IndicatorError> create(uint64_t n, double multiplier);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  PercentB(uint64_t n, double multiplier) : moments_(n), k_(multiplier) {}

  MomentWindow moments_;
  double k_;
};

}  // namespace ostrel
