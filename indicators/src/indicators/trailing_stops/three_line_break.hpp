#pragma once
// ThreeLineBreak: the direction of a line-break chart. A close beyond the
// newest line extends the trend; a reversal needs a close beyond every one of
// the last n lines.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class ThreeLineBreak final : public CandleIndicator<ThreeLineBreak> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"lines"};
  static constexpr std::string_view kSummary =
      "Line-break direction: extend beyond the newest line, reverse beyond all of the last n lines";
  static constexpr std::string_view kWarmup = "2";

  // #0 line count: positive integer.
  static Result<ThreeLineBreak, IndicatorError> create(uint64_t lines);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit ThreeLineBreak(uint64_t lines)
      : highest_(static_cast<size_t>(lines)), lowest_(static_cast<size_t>(lines)) {}

  void add_line(double close);

  // The extremes of the last n line closes, by line number.
  MonotonicMax highest_;
  MonotonicMin lowest_;
  double last_ = 0.0;  // the newest line's close
  bool has_line_ = false;
  double direction_ = 0.0;  // 0 until the first new line
};

}  // namespace ostrel
