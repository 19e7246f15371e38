#pragma once
// VolumeWeightedMacd: the fast minus the slow volume-weighted average of the
// close, with an exponential signal line and the histogram between them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/moving_averages/vwma.hpp"
#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class VolumeWeightedMacd final : public VolumeCandleIndicator<VolumeWeightedMacd> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"fast", "slow", "signal"};
  static constexpr std::string_view kSummary =
      "Vwma(fast) minus Vwma(slow) of the close, with an Ema(signal) line and the histogram";
  static constexpr std::string_view kWarmup = "slow + signal - 1";
  static constexpr std::array<std::string_view, 3> kOutputs = {"macd", "signal", "histogram"};

  // #0 fast, #1 slow, #2 signal: positive integers, fast < slow.
  static Result<VolumeWeightedMacd, IndicatorError> create(uint64_t fast, uint64_t slow,
                                                           uint64_t signal);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  VolumeWeightedMacd(uint64_t fast, uint64_t slow, uint64_t signal);

  uint64_t warmup_;  // slow + signal − 1
  Vwma fast_;
  Vwma slow_;
  EmaSmoother signal_;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
