#pragma once
// TsfOscillator: percentage distance of the close from the time series
// forecast that includes it; a close of 0 repeats the previous answer.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/regression_window.hpp"
#include "result.hpp"

namespace ostrel {

class TsfOscillator final : public CloseIndicator<TsfOscillator> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Percent distance of the close from its time series forecast; a zero close repeats";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<TsfOscillator, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit TsfOscillator(uint64_t n);

  RegressionWindow fit_;
  std::optional<double> previous_;  // the last answer
};

}  // namespace ostrel
