/*
 * Declares the fixed-factor MACD. create checks only the signal length, because the fast and slow
 * smoothers are hard-wired in the constructor. outputs() exposes the three stored components.
 */
#pragma once
// MacdFix: MACD of fixed 12 and 26 bar factors (0.15 and 0.075) with an
// Ema(signal) of it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/momentum/linear_smoother.hpp"
#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class MacdFix final : public CloseIndicator<MacdFix> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"signal"};
  static constexpr std::string_view kSummary =
      "MACD with fixed 0.15 and 0.075 smoothing factors and an Ema(signal) line";
  static constexpr std::string_view kWarmup = "signal + 25";
  static constexpr std::array<std::string_view, 3> kOutputs = {"macd", "signal", "histogram"};

  // #0 signal: positive integer.
  static Result<MacdFix, IndicatorError> create(uint64_t signal);

  std::optional<double> push(double close);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // LinearSmoother takes its factors directly, so 12 and 26 set only the seed lengths. Each pair
  // of factors sums to 1.
  explicit MacdFix(uint64_t signal)
      : signal_length_(signal), fast_(12, 0.15, 0.85), slow_(26, 0.075, 0.925), signal_(signal) {}

  // Kept for warmup_period, which adds 25 to it.
  uint64_t signal_length_;
  LinearSmoother fast_;
  LinearSmoother slow_;
  EmaSmoother signal_;
  // Holds macd, signal and histogram under the kOutputs names.
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
