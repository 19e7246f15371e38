#pragma once
// TrendStrengthIndex: the signed coefficient of determination of the last n
// closes against time (r², negative when the closes fall).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class TrendStrengthIndex final : public CloseIndicator<TrendStrengthIndex> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Trend strength: r squared of the last n closes against time, signed by the slope";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<TrendStrengthIndex, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit TrendStrengthIndex(uint64_t n) : window_(n) {}

  ValueWindow<double> window_;  // the last n closes
};

}  // namespace ostrel
