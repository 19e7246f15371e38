#pragma once
// BetterVolume: a code for the bar's volume against the n − 1 bars before it:
// climax (±3), churn (2), climax with churn (4), low volume (1) or none (0).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class BetterVolume final : public VolumeCandleIndicator<BetterVolume> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Volume bar code against the previous n - 1 bars: climax, churn, low volume or none";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<BetterVolume, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit BetterVolume(uint64_t n);

  uint64_t n_;
  uint64_t seen_ = 0;  // bars pushed, counted up to n
  // Extremes of the n − 1 bars before the current one (none when n = 1). A bar
  // without range enters the volume-per-range queue as −∞, which never wins.
  MonotonicMax range_volume_;      // range · volume
  MonotonicMax volume_per_range_;  // volume / range of bars with range
  MonotonicMin volume_;
};

}  // namespace ostrel
