#pragma once
// GeometricMa: geometric mean of the last n positive closes, as the
// exponential of the mean of their logarithms.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class GeometricMa final : public CloseIndicator<GeometricMa> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Geometric mean of the last n closes, through the mean of their logarithms";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<GeometricMa, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit GeometricMa(uint64_t n) : logs_(n, 1) {}

  WindowSum logs_;  // recomputed exactly every n pushes
};

}  // namespace ostrel
