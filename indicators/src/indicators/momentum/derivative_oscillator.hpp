/*
 * Declares the derivative oscillator, a close indicator that owns its whole pipeline: an Rsi core,
 * two Ema smoothers and a window sum for the signal. It is built through create, which checks the
 * four lengths. The warmup is fixed in the constructor.
 */
#pragma once
// DerivativeOscillator: the doubly Ema-smoothed Rsi minus its own Sma.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/relative_strength/rsi_core.hpp"
#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class DerivativeOscillator final : public CloseIndicator<DerivativeOscillator> {
 public:
  static constexpr std::array<std::string_view, 4> kParamNames = {"rsi", "first", "second",
                                                                  "signal"};
  static constexpr std::string_view kSummary =
      "Derivative oscillator: Rsi smoothed by two Emas, minus the Sma(signal) of that";
  static constexpr std::string_view kWarmup = "rsi + first + second + signal - 2";

  // #0 Rsi length, #1 first and #2 second Ema lengths, #3 signal length:
  // positive integers.
  static Result<DerivativeOscillator, IndicatorError> create(uint64_t r, uint64_t e1, uint64_t e2,
                                                             uint64_t g);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  DerivativeOscillator(uint64_t r, uint64_t e1, uint64_t e2, uint64_t g)
      : warmup_(r + e1 + e2 + g - 2), rsi_(r), first_(e1), second_(e2), signal_(g) {}

  // Set to r + e1 + e2 + g − 2; e.g. Rsi 14, Emas 5 and 3, and signal 9 give 14 + 5 + 3 + 9 − 2 =
  // 29.
  uint64_t warmup_;
  RsiCore rsi_;
  EmaSmoother first_;
  EmaSmoother second_;
  WindowSum signal_;
};

}  // namespace ostrel
