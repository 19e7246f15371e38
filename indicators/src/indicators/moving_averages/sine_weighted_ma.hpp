#pragma once
// SineWeightedMa: moving average under the weights sin((i + 1)·π/(n + 1)),
// oldest first.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/weighted_window.hpp"
#include "result.hpp"

namespace ostrel {

class SineWeightedMa final : public CloseIndicator<SineWeightedMa> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Average of the last n closes under half-sine weights";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<SineWeightedMa, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit SineWeightedMa(uint64_t n);

  WeightedWindow window_;
  double weight_sum_ = -0.0;  // of the weights, once made
};

}  // namespace ostrel
