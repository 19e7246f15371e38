/*
 * Declares the Chaikin oscillator: a running accumulation/distribution total feeds a fast and a
 * slow exponential smoother. Its warmup equals the slow length.
 */
#pragma once
// ChaikinOscillator: the fast minus the slow exponential average of the
// accumulation/distribution line.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class ChaikinOscillator final : public VolumeCandleIndicator<ChaikinOscillator> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"fast", "slow"};
  static constexpr std::string_view kSummary =
      "Chaikin oscillator: Ema(fast) minus Ema(slow) of the accumulation/distribution line";
  static constexpr std::string_view kWarmup = "slow";

  // #0 fast, #1 slow: positive integers, fast < slow.
  static Result<ChaikinOscillator, IndicatorError> create(uint64_t fast, uint64_t slow);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  // slow_n_ copies the slow length so warmup_period can report it. create has already checked fast
  // < slow.
  ChaikinOscillator(uint64_t fast, uint64_t slow) : slow_n_(slow), fast_(fast), slow_(slow) {}

  uint64_t slow_n_;
  double line_ = 0.0;
  EmaSmoother fast_;
  EmaSmoother slow_;
};

}  // namespace ostrel
