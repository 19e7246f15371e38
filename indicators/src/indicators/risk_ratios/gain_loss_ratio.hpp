#pragma once
// GainLossRatio: the mean gain of the last n returns over their mean loss.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class GainLossRatio final : public CloseIndicator<GainLossRatio> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Mean gain over mean loss magnitude of the last n returns";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<GainLossRatio, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit GainLossRatio(uint64_t n) : window_(n) {}

  ValueWindow<double> window_;
};

}  // namespace ostrel
