#pragma once
// VoltyStop: a volatility stop an ATR multiple behind the extreme close of the
// current side; a close beyond it turns the side.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/true_range.hpp"
#include "result.hpp"

namespace ostrel {

class VoltyStop final : public CandleIndicator<VoltyStop> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "multiplier"};
  static constexpr std::string_view kSummary =
      "Stop an ATR multiple behind the extreme close of the side; a close beyond it turns the side";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer (ATR length); #1 multiplier: real > 0.
  static Result<VoltyStop, IndicatorError> create(uint64_t n, double multiplier);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  VoltyStop(uint64_t n, double multiplier) : atr_(n), k_(multiplier) {}

  AtrStage atr_;
  double k_;
  double anchor_ = 0.0;  // the extreme close of the current side
  bool long_ = true;
  bool started_ = false;
};

}  // namespace ostrel
