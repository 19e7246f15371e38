/*
 * Declares a candle-fed band indicator whose state is an Ema smoother, an Atr stage, the
 * multiplier and a three-slot output holder keyed by kOutputs. It can only be built through a
 * validating factory.
 */
#pragma once
// Keltner: Ema of the close with bands a multiple of the Atr away.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "kernels/true_range.hpp"
#include "result.hpp"

namespace ostrel {

class Keltner final : public CandleIndicator<Keltner> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"ema", "atr", "multiplier"};
  static constexpr std::string_view kSummary =
      "Ema of the close with bands a multiple of the Atr above and below";
  static constexpr std::string_view kWarmup = "max(ema, atr)";
  static constexpr std::array<std::string_view, 3> kOutputs = {"upper", "middle", "lower"};

  // #0 middle Ema length, #1 Atr length: positive integers; #2 multiplier:
  // real > 0.
  static Result<Keltner, IndicatorError> create(uint64_t ema, uint64_t atr, double multiplier);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // The warm-up is the larger of the two lengths, matching kWarmup's max(ema, atr); ema 20 and atr
  // 10 give 20.
  Keltner(uint64_t ema, uint64_t atr, double multiplier)
      : warmup_(ema > atr ? ema : atr), ema_(ema), atr_(atr), k_(multiplier) {}

  uint64_t warmup_;
  EmaSmoother ema_;
  AtrStage atr_;
  // Applied to the Atr on both sides, so the channel is symmetric about the Ema.
  double k_;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
