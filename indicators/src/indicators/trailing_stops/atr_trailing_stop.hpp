#pragma once
// AtrTrailingStop: a stop an ATR multiple from the close that trails while the
// close stays on one side of it and jumps to the other side when the close
// crosses.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/true_range.hpp"
#include "result.hpp"

namespace ostrel {

class AtrTrailingStop final : public CandleIndicator<AtrTrailingStop> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "multiplier"};
  static constexpr std::string_view kSummary =
      "Stop an ATR multiple from the close, trailing on one side and jumping across on a cross";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer (ATR length); #1 multiplier: real > 0.
  static Result<AtrTrailingStop, IndicatorError> create(uint64_t n, double multiplier);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  AtrTrailingStop(uint64_t n, double multiplier) : atr_(n), k_(multiplier) {}

  AtrStage atr_;
  double k_;
  double stop_ = 0.0;
  double close_ = 0.0;  // the previous close
  bool started_ = false;
};

}  // namespace ostrel
