#pragma once
// AtrRatchet: a stop set an ATR multiple from the close on each turn, then
// moved a further ATR fraction towards price on every bar until the close
// crosses it.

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

class AtrRatchet final : public CandleIndicator<AtrRatchet> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"n", "multiplier", "step"};
  static constexpr std::string_view kSummary =
      "Stop an ATR multiple from the close on a turn, moved an ATR step towards price every bar";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 2> kOutputs = {"value", "direction"};

  // #0 n: positive integer (ATR length); #1 initial multiplier and #2
  // ratchet step: reals > 0.
  static Result<AtrRatchet, IndicatorError> create(uint64_t n, double multiplier, double step);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  AtrRatchet(uint64_t n, double multiplier, double step) : atr_(n), m_(multiplier), r_(step) {}

  AtrStage atr_;
  double m_;
  double r_;
  double stop_ = 0.0;
  double direction_ = 0.0;  // 0 until the first value
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
