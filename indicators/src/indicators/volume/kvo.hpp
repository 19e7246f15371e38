#pragma once
// Kvo: the volume oscillator of the trend of high + low + close, the fast
// minus the slow exponential average of the volume force.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class Kvo final : public VolumeCandleIndicator<Kvo> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"fast", "slow"};
  static constexpr std::string_view kSummary =
      "Volume force of the high+low+close trend: Ema(fast) minus Ema(slow)";
  static constexpr std::string_view kWarmup = "slow + 1";

  // #0 fast, #1 slow: positive integers, fast < slow.
  static Result<Kvo, IndicatorError> create(uint64_t fast, uint64_t slow);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  Kvo(uint64_t fast, uint64_t slow) : slow_n_(slow), fast_(fast), slow_(slow) {}

  uint64_t slow_n_;
  EmaSmoother fast_;
  EmaSmoother slow_;
  double previous_sum_ = 0.0;  // high + low + close
  double previous_dm_ = 0.0;   // high − low
  double previous_cm_ = 0.0;
  double trend_ = 0.0;  // +1, −1, or 0 before any move
  bool has_previous_ = false;
};

}  // namespace ostrel
