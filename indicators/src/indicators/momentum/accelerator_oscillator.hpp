/*
 * Declares the accelerator oscillator as a candle indicator that can only be built through create,
 * which checks the lengths before the private constructor runs. The object owns an
 * awesome-oscillator core built from fast and slow. It also owns a window sum of length signal,
 * which is fed with the core's outputs.
 */
#pragma once
// AcceleratorOscillator: the awesome oscillator minus its own Sma.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/momentum/awesome_core.hpp"
#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class AcceleratorOscillator final : public CandleIndicator<AcceleratorOscillator> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"fast", "slow", "signal"};
  static constexpr std::string_view kSummary =
      "Accelerator oscillator: the awesome oscillator minus its Sma(signal)";
  static constexpr std::string_view kWarmup = "slow + signal - 1";

  // #0 fast, #1 slow, #2 signal: positive integers.
  static Result<AcceleratorOscillator, IndicatorError> create(uint64_t fast, uint64_t slow,
                                                              uint64_t signal);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  AcceleratorOscillator(uint64_t fast, uint64_t slow, uint64_t signal)
      : warmup_(slow + signal - 1), core_(fast, slow), signal_(signal) {}

  // Fixed at construction as slow + signal − 1, e.g. 34 + 5 − 1 = 38 for slow 34 and signal 5.
  uint64_t warmup_;
  AwesomeCore core_;
  WindowSum signal_;
};

}  // namespace ostrel
