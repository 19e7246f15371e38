#pragma once
// MartinRatio: mean of the last n returns over the ulcer index (root mean
// square percentage drawdown) of their compounded equity curve.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class MartinRatio final : public CloseIndicator<MartinRatio> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Mean return over the ulcer index of the compounded returns of the window";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<MartinRatio, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit MartinRatio(uint64_t n) : window_(n) {}

  ValueWindow<double> window_;
};

}  // namespace ostrel
