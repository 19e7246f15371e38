#pragma once
// ChandelierExit: stops hung an ATR multiple below the highest high (long)
// and above the lowest low (short) of the last n candles.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/true_range.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class ChandelierExit final : public CandleIndicator<ChandelierExit> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "multiplier"};
  static constexpr std::string_view kSummary =
      "Stops an ATR multiple below the highest high and above the lowest low of n candles";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 2> kOutputs = {"long_stop", "short_stop"};

  // #0 n: positive integer; #1 multiplier: real > 0.
  static Result<ChandelierExit, IndicatorError> create(uint64_t n, double multiplier);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  ChandelierExit(uint64_t n, double multiplier)
      : atr_(n), highs_(static_cast<size_t>(n)), lows_(static_cast<size_t>(n)), k_(multiplier) {}

  AtrStage atr_;
  MonotonicMax highs_;
  MonotonicMin lows_;
  double k_;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
