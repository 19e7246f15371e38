/*
 * Declares the awesome oscillator as a thin wrapper over the shared core. Each candle goes
 * straight to the core, which averages the high-low midpoint over the fast and slow windows and
 * answers their difference once both have means.
 */
#pragma once
// AwesomeOscillator: Sma(fast) − Sma(slow) of the high-low midpoint.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/momentum/awesome_core.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class AwesomeOscillator final : public CandleIndicator<AwesomeOscillator> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"fast", "slow"};
  static constexpr std::string_view kSummary =
      "Awesome oscillator: Sma(fast) - Sma(slow) of the high-low midpoint";
  static constexpr std::string_view kWarmup = "slow";

  // #0 fast, #1 slow: positive integers, fast < slow.
  static Result<AwesomeOscillator, IndicatorError> create(uint64_t fast, uint64_t slow);

  std::optional<double> push(const Candle& candle) { return core_.push(candle); }
  uint64_t warmup_period() const override;

 private:
  AwesomeOscillator(uint64_t fast, uint64_t slow) : slow_length_(slow), core_(fast, slow) {}

  // Kept only to answer warmup_period; the core holds the windows.
  uint64_t slow_length_;
  AwesomeCore core_;
};

}  // namespace ostrel
