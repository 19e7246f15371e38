#pragma once
// UlcerIndex: root mean square, over the last n bars, of the percentage
// drawdown of each level below the maximum of the n levels up to it.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class UlcerIndex final : public CloseIndicator<UlcerIndex> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Root mean square percentage drawdown from the rolling n-bar maximum, over n bars";
  static constexpr std::string_view kWarmup = "2 * n - 1";

  // #0 n: positive integer.
  static Result<UlcerIndex, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit UlcerIndex(uint64_t n) : maximum_(n), squares_(n, 1) {}

  MonotonicMax maximum_;  // the maximum of the last n levels
  WindowSum squares_;     // the last n squared percentage drawdowns
};

}  // namespace ostrel
