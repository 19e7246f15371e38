#pragma once
// RollingQuantile: linearly interpolated quantile q of the last n closes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/sorted_window.hpp"
#include "result.hpp"

namespace ostrel {

class RollingQuantile final : public CloseIndicator<RollingQuantile> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "q"};
  static constexpr std::string_view kSummary =
      "Linearly interpolated quantile q of the last n closes";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer; #1 q: real in [0, 1].
  static Result<RollingQuantile, IndicatorError> create(uint64_t n, double q);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  RollingQuantile(uint64_t n, double q);

  SortedWindow window_;
  double q_;
};

}  // namespace ostrel
