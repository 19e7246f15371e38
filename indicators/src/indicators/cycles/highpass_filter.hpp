#pragma once
// HighpassFilter: the two-pole high-pass of the close, which removes the
// swings longer than n bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/cycle_stages.hpp"
#include "result.hpp"

namespace ostrel {

class HighpassFilter final : public CloseIndicator<HighpassFilter> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Two-pole high-pass of the close: the swings shorter than n bars, 0 on the first two";
  static constexpr std::string_view kWarmup = "1";

  // #0 n: positive integer, at least 2.
  static Result<HighpassFilter, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

  // n = 1 puts the filter's double pole outside the unit circle: it diverges.
  static std::optional<IndicatorError> check_highpass_length(uint64_t n, std::string_view message);

 private:
  explicit HighpassFilter(uint64_t n);

  TwoPoleHighpass highpass_;
};

}  // namespace ostrel
