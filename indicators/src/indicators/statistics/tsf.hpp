#pragma once
// Tsf: time series forecast, the least-squares line through the last
// n closes extended one bar ahead.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/regression_window.hpp"
#include "result.hpp"

namespace ostrel {

class Tsf final : public CloseIndicator<Tsf> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Time series forecast: the least-squares line of the last n closes one bar ahead";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<Tsf, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Tsf(uint64_t n);

  RegressionWindow fit_;
};

}  // namespace ostrel
