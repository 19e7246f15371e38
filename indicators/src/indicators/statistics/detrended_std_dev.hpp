#pragma once
// DetrendedStdDev: standard deviation of the last n closes about their
// least-squares line: sqrt(Σ residual² / n).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/statistics/window_trend.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class DetrendedStdDev final : public CloseIndicator<DetrendedStdDev> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Standard deviation of the last n closes about their least-squares line";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<DetrendedStdDev, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit DetrendedStdDev(uint64_t n);

  WindowTrend trend_;
};

}  // namespace ostrel
