/*
 * Declares the MACD indicator: create validates the lengths, MacdCore produces both lines, and
 * outputs() exposes the three components stored by the last complete push.
 */
#pragma once
// MacdIndicator: Ema(fast) − Ema(slow) of the close, its Ema(signal) and the
// histogram between them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/momentum/macd_core.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class MacdIndicator final : public CloseIndicator<MacdIndicator> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"fast", "slow", "signal"};
  static constexpr std::string_view kSummary =
      "Moving average convergence divergence: Ema(fast) - Ema(slow), its signal and histogram";
  static constexpr std::string_view kWarmup = "slow + signal - 1";
  static constexpr std::array<std::string_view, 3> kOutputs = {"macd", "signal", "histogram"};

  // #0 fast, #1 slow, #2 signal: positive integers, fast < slow.
  static Result<MacdIndicator, IndicatorError> create(uint64_t fast, uint64_t slow, uint64_t signal);

  std::optional<double> push(double close);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // Warmup is slow + signal − 1, so slow 26 and signal 9 give 34.
  MacdIndicator(uint64_t fast, uint64_t slow, uint64_t signal)
      : warmup_(slow + signal - 1), core_(fast, slow, signal) {}

  uint64_t warmup_;
  // Runs the fast, slow and signal Emas. When it returns nullopt, no components are updated.
  MacdCore core_;
  // Holds macd, signal and histogram under the kOutputs names.
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
