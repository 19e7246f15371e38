#pragma once
// AwesomeOscillatorHistogram: the awesome oscillator minus its value
// `signal` bars earlier.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/momentum/awesome_core.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class AwesomeOscillatorHistogram final : public CandleIndicator<AwesomeOscillatorHistogram> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"fast", "slow", "signal"};
  static constexpr std::string_view kSummary =
      "Change of the awesome oscillator over the last signal bars";
  static constexpr std::string_view kWarmup = "slow + signal";

  // #0 fast, #1 slow, #2 signal: positive integers, fast < slow.
  static Result<AwesomeOscillatorHistogram, IndicatorError> create(uint64_t fast, uint64_t slow,
                                                                   uint64_t signal);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  AwesomeOscillatorHistogram(uint64_t fast, uint64_t slow, uint64_t signal)
      : warmup_(slow + signal), core_(fast, slow), recent_(signal + 1) {}

  uint64_t warmup_;
  AwesomeCore core_;
  ValueWindow<double> recent_;  // the last signal + 1 oscillator values
};

}  // namespace ostrel
