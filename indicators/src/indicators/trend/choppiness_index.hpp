#pragma once
// ChoppinessIndex: how much of the last n bars' summed true range the n-bar
// range explains, on a log scale from 0 (trending) to 100 (choppy).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/true_range.hpp"
#include "kernels/window_extremes.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class ChoppinessIndex final : public CandleIndicator<ChoppinessIndex> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Choppiness: log of summed true range over the n-bar range, scaled by log n to percent";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<ChoppinessIndex, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit ChoppinessIndex(uint64_t n);

  TrueRangeStage true_range_;
  WindowSum ranges_;  // the last n true ranges
  MonotonicMax highest_;
  MonotonicMin lowest_;
  uint64_t n_;
  double log_n_;  // log10(n)
};

}  // namespace ostrel
