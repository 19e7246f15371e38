/*
 * Declares the MACD histogram: create checks the three lengths and fast < slow, MacdCore does all
 * the smoothing, and push subtracts its two lines.
 */
#pragma once
// MacdHistogram: the MACD line minus its signal line.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/momentum/macd_core.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class MacdHistogram final : public CloseIndicator<MacdHistogram> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"fast", "slow", "signal"};
  static constexpr std::string_view kSummary =
      "MACD histogram: Ema(fast) - Ema(slow) minus its Ema(signal)";
  static constexpr std::string_view kWarmup = "slow + signal - 1";

  // #0 fast, #1 slow, #2 signal: positive integers, fast < slow.
  static Result<MacdHistogram, IndicatorError> create(uint64_t fast, uint64_t slow, uint64_t signal);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  // Slow 26 and signal 9 give a warmup of 34.
  MacdHistogram(uint64_t fast, uint64_t slow, uint64_t signal)
      : warmup_(slow + signal - 1), core_(fast, slow, signal) {}

  uint64_t warmup_;
  // Fed every close by push; it yields nothing until its signal Ema is ready.
  MacdCore core_;
};

}  // namespace ostrel
