#pragma once
// ValueAtRisk: the loss at a confidence level: minus the (1 - confidence)
// quantile of the last n returns, or 0 when that quantile is not a loss.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/sorted_window.hpp"
#include "result.hpp"

namespace ostrel {

class ValueAtRisk final : public CloseIndicator<ValueAtRisk> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "confidence"};
  static constexpr std::string_view kSummary =
      "Historical value at risk: minus the (1 - confidence) quantile of the last n returns";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2; #1 confidence: real in (0, 1).
  static Result<ValueAtRisk, IndicatorError> create(uint64_t n, double confidence);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  ValueAtRisk(uint64_t n, double confidence) : window_(n), tail_(1.0 - confidence) {}

  SortedWindow window_;
  double tail_;  // 1 - confidence
};

}  // namespace ostrel
