#pragma once
// ElderImpulse: +1 when both the trend Ema and the MACD histogram rose since
// the previous bar, −1 when both fell, else 0.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/momentum/macd_core.hpp"
#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class ElderImpulse final : public CloseIndicator<ElderImpulse> {
 public:
  static constexpr std::array<std::string_view, 4> kParamNames = {"trend", "fast", "slow",
                                                                  "signal"};
  static constexpr std::string_view kSummary =
      "Elder impulse: +1 when trend Ema and MACD histogram both rise, -1 when both fall";
  static constexpr std::string_view kWarmup = "max(trend, slow + signal - 1) + 1";

  // #0 trend, #1 fast, #2 slow, #3 signal: positive integers, fast < slow.
  static Result<ElderImpulse, IndicatorError> create(uint64_t trend, uint64_t fast, uint64_t slow,
                                                     uint64_t signal);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  ElderImpulse(uint64_t trend, uint64_t fast, uint64_t slow, uint64_t signal);

  uint64_t warmup_;
  EmaSmoother trend_;
  MacdCore macd_;
  double previous_trend_ = 0.0;
  double previous_histogram_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
