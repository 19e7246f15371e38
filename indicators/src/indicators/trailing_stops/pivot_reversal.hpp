#pragma once
// PivotReversal: +1 when the close crosses above the latest pivot high, −1
// when it crosses below the latest pivot low. A pivot is the candle with L
// candles before it and R after it whose high (low) is strictly above (below)
// every other high (low) of those L + R + 1 candles.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class PivotReversal final : public CandleIndicator<PivotReversal> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"left", "right"};
  static constexpr std::string_view kSummary =
      "Signals +1 on a close crossing above the latest pivot high, -1 below the latest pivot low";
  static constexpr std::string_view kWarmup = "left + right + 1";

  // #0 left bars, #1 right bars: positive integers.
  static Result<PivotReversal, IndicatorError> create(uint64_t left, uint64_t right);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  PivotReversal(uint64_t left, uint64_t right)
      : left_(static_cast<size_t>(left)),
        span_(left + right + 1),
        highs_(static_cast<size_t>(span_)),
        lows_(static_cast<size_t>(span_)) {}

  size_t left_;
  uint64_t span_;  // L + R + 1
  ValueWindow<double> highs_;
  ValueWindow<double> lows_;
  std::optional<double> pivot_high_;
  std::optional<double> pivot_low_;
  double close_ = 0.0;  // the previous close
};

}  // namespace ostrel
