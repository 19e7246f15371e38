#pragma once
// DistanceSsd: sum of squared differences between the close and the reference
// close, each normalised by its value at the oldest bar of the last n bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/paired_moment_window.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class DistanceSsd final : public PairIndicator<DistanceSsd> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Sum of squared gaps of close and reference, each over its oldest value, last n bars";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<DistanceSsd, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x, double y);
  uint64_t warmup_period() const override;

 private:
  explicit DistanceSsd(uint64_t n) : window_(n) {}

  ValueWindow<PairValue> window_;
};

}  // namespace ostrel
