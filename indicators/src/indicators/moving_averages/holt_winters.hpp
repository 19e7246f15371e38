#pragma once
// HoltWinters: double exponential smoothing of the close with a level and a
// linear trend; the value is the one-bar-ahead forecast level + trend.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class HoltWinters final : public CloseIndicator<HoltWinters> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"alpha", "beta"};
  static constexpr std::string_view kSummary =
      "Double exponential smoothing with level and trend; the value is the next bar's forecast";
  static constexpr std::string_view kWarmup = "2";

  // #0 alpha: real in (0, 1]; #1 beta: real in (0, 1].
  static Result<HoltWinters, IndicatorError> create(double alpha, double beta);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  HoltWinters(double alpha, double beta) : alpha_(alpha), beta_(beta) {}

  double alpha_;
  double beta_;
  double first_ = 0.0;
  double level_ = 0.0;
  double trend_ = 0.0;
  uint64_t closes_ = 0;  // counts to 2
};

}  // namespace ostrel
