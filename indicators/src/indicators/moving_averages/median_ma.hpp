/*
 * Declares MedianMa, which keeps the last n closes in a SortedWindow for each push to read. The
 * constructor is private, so create is the only way to build one.
 */
#pragma once
// MedianMa: the median of the last n closes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/sorted_window.hpp"
#include "result.hpp"

namespace ostrel {

class MedianMa final : public CloseIndicator<MedianMa> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary = "Median of the last n closes";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<MedianMa, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit MedianMa(uint64_t n) : window_(n) {}

  SortedWindow window_;
};

}  // namespace ostrel
