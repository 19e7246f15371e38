#pragma once
// YoyoExit: an exit stop an ATR multiple under the close that only rises while
// in the trade; a close below it leaves the trade and a close an ATR multiple
// above it re-enters.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/true_range.hpp"
#include "result.hpp"

namespace ostrel {

class YoyoExit final : public CandleIndicator<YoyoExit> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "multiplier"};
  static constexpr std::string_view kSummary =
      "Exit stop an ATR multiple under the close; rises in trade, re-enters a multiple above";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer (ATR length); #1 multiplier: real > 0.
  static Result<YoyoExit, IndicatorError> create(uint64_t n, double multiplier);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  YoyoExit(uint64_t n, double multiplier) : atr_(n), k_(multiplier) {}

  AtrStage atr_;
  double k_;
  double stop_ = 0.0;
  bool in_trade_ = true;
  bool started_ = false;
};

}  // namespace ostrel
