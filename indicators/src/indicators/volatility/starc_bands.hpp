/*
 * Declares the Starc band indicator. It holds a window sum for the middle average and an Atr
 * stage, both fed every candle, plus the multiplier and three named outputs.
 */
#pragma once
// StarcBands: Sma of the close with bands a multiple of the Atr away.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/true_range.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class StarcBands final : public CandleIndicator<StarcBands> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"sma", "atr", "multiplier"};
  static constexpr std::string_view kSummary =
      "Sma of the close with bands a multiple of the Atr above and below";
  // Output waits for both stages, so the warm-up is the larger length; e.g. sma 20 and atr 10 give
  // 20.
  static constexpr std::string_view kWarmup = "max(sma, atr)";
  static constexpr std::array<std::string_view, 3> kOutputs = {"upper", "middle", "lower"};

  // #0 middle Sma length, #1 Atr length: positive integers; #2 multiplier:
  // real > 0.
  static Result<StarcBands, IndicatorError> create(uint64_t sma, uint64_t atr, double multiplier);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // Private, so create checks both lengths and the multiplier first.
  StarcBands(uint64_t sma, uint64_t atr, double multiplier)
      : warmup_(sma > atr ? sma : atr), sma_(sma), atr_(atr), k_(multiplier) {}

  uint64_t warmup_;
  // Only its mean is read by push, as the middle line.
  WindowSum sma_;
  AtrStage atr_;
  double k_;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
