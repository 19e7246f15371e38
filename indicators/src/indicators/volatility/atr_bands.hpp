/*
 * Declares AtrBands, which pairs an AtrStage of length n with a multiplier k_. The three band
 * values are kept in a Components of named outputs, upper, middle and lower, which outputs()
 * exposes after each push.
 */
#pragma once
// AtrBands: bands a multiple of the Atr above and below the close.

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

class AtrBands final : public CandleIndicator<AtrBands> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "multiplier"};
  static constexpr std::string_view kSummary =
      "Close with bands a multiple of the Atr(n) above and below";
  static constexpr std::string_view kWarmup = "n";
  // Same order as the values push passes to components_.set.
  static constexpr std::array<std::string_view, 3> kOutputs = {"upper", "middle", "lower"};

  // #0 n: positive integer; #1 multiplier: real > 0.
  static Result<AtrBands, IndicatorError> create(uint64_t n, double multiplier);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // Private, so create validates both n and the multiplier before any instance exists.
  AtrBands(uint64_t n, double multiplier) : atr_(n), k_(multiplier) {}

  AtrStage atr_;
  double k_;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
