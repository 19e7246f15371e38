#pragma once
// RollingMinMaxScaler: position of the close between the lowest and highest of
// the last n closes (itself included), in [0, 1]; 0.5 for a flat window.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class RollingMinMaxScaler final : public CloseIndicator<RollingMinMaxScaler> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Position of the close between the low and high of the last n closes; 0.5 when flat";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<RollingMinMaxScaler, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit RollingMinMaxScaler(uint64_t n);

  MonotonicMax highest_;
  MonotonicMin lowest_;
  uint64_t n_;
};

}  // namespace ostrel
