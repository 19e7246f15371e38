#pragma once
// SuperTrend: ATR bands around the high-low midpoint that only tighten while
// the trend holds; the stop is the lower band in an up trend, the upper band
// in a down trend.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/true_range.hpp"
#include "result.hpp"

namespace ostrel {

class SuperTrend final : public CandleIndicator<SuperTrend> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "multiplier"};
  static constexpr std::string_view kSummary =
      "ATR bands around the bar midpoint that ratchet with the trend; the stop is the active band";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 2> kOutputs = {"value", "direction"};

  // #0 n: positive integer (ATR length); #1 multiplier: real > 0.
  static Result<SuperTrend, IndicatorError> create(uint64_t n, double multiplier);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  SuperTrend(uint64_t n, double multiplier) : atr_(n), k_(multiplier) {}

  AtrStage atr_;
  double k_;
  double upper_ = 0.0;  // the previous bar's final bands
  double lower_ = 0.0;
  double close_ = 0.0;  // the previous bar's close
  double direction_ = 1.0;
  bool has_bands_ = false;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
