#pragma once
// MedianAbsoluteDeviation: median of the absolute deviations of the last n
// closes from their median (no scale factor).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "input_class.hpp"
#include "kernels/sorted_window.hpp"
#include "result.hpp"

namespace ostrel {

class MedianAbsoluteDeviation final : public CloseIndicator<MedianAbsoluteDeviation> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Median of the absolute deviations of the last n closes from their median";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<MedianAbsoluteDeviation, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit MedianAbsoluteDeviation(uint64_t n);

  static constexpr size_t kReserve = 1024;

  SortedWindow window_;
  std::vector<double> deviations_;  // ascending absolute deviations, reused
};

}  // namespace ostrel
