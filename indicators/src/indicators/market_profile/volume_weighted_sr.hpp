#pragma once
// VolumeWeightedSr: support and resistance as the volume-weighted mean low and
// high of the last n candles; the plain means when the window holds no volume.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class VolumeWeightedSr final : public VolumeCandleIndicator<VolumeWeightedSr> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Volume-weighted mean low and high of the last n candles as support and resistance";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 2> kOutputs = {"support", "resistance"};

  // #0 n: positive integer.
  static Result<VolumeWeightedSr, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // The sums are recomputed exactly every n pushes.
  explicit VolumeWeightedSr(uint64_t n)
      : high_volume_(n, 1), low_volume_(n, 1), volume_(n, 1), high_(n, 1), low_(n, 1) {}

  WindowSum high_volume_;
  WindowSum low_volume_;
  WindowSum volume_;  // exactly 0 when the window holds no volume
  WindowSum high_;
  WindowSum low_;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
