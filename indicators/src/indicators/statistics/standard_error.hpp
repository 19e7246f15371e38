#pragma once
// StandardError: standard error of the least-squares line through the
// last n closes: sqrt(Σ residual² / (n - 2)).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/statistics/window_trend.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class StandardError final : public CloseIndicator<StandardError> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Standard error of the least-squares line through the last n closes";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<StandardError, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit StandardError(uint64_t n);

  WindowTrend trend_;
};

}  // namespace ostrel
