#pragma once
// TrendLabel: sign of the least-squares slope of the last n closes:
// +1 rising, -1 falling, 0 flat.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/statistics/window_trend.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class TrendLabel final : public CloseIndicator<TrendLabel> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Sign of the least-squares slope of the last n closes: +1, -1 or 0";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<TrendLabel, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit TrendLabel(uint64_t n);

  WindowTrend trend_;
};

}  // namespace ostrel
