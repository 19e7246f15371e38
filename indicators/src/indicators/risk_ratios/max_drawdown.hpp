#pragma once
// MaxDrawdown: the largest fall from a running peak over the last n levels,
// as a fraction of the peak.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class MaxDrawdown final : public CloseIndicator<MaxDrawdown> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Largest fall from a running peak over the last n levels, as a fraction of the peak";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<MaxDrawdown, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit MaxDrawdown(uint64_t n) : window_(n) {}

  ValueWindow<double> window_;
};

}  // namespace ostrel
