#pragma once
// RollingPercentileRank: percentile rank of the close among the last n closes
// (itself included), counting equal closes as half.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/sorted_window.hpp"
#include "result.hpp"

namespace ostrel {

class RollingPercentileRank final : public CloseIndicator<RollingPercentileRank> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Percentile rank of the close among the last n closes, equal ones counted as half";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<RollingPercentileRank, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit RollingPercentileRank(uint64_t n);

  SortedWindow window_;
};

}  // namespace ostrel
