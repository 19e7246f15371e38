#pragma once
// VolumeOscillator: the percentage by which the fast simple average of volume
// exceeds the slow one.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class VolumeOscillator final : public VolumeCandleIndicator<VolumeOscillator> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"fast", "slow"};
  static constexpr std::string_view kSummary =
      "Volume oscillator: Sma(fast) of volume over Sma(slow), as a percentage difference";
  static constexpr std::string_view kWarmup = "slow";

  // #0 fast, #1 slow: positive integers, fast < slow.
  static Result<VolumeOscillator, IndicatorError> create(uint64_t fast, uint64_t slow);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  VolumeOscillator(uint64_t fast, uint64_t slow) : fast_(fast), slow_(slow) {}

  // Each sums to exactly 0 while it holds no volume.
  WindowSum fast_;
  WindowSum slow_;
};

}  // namespace ostrel
