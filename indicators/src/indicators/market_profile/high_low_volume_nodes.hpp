#pragma once
// HighLowVolumeNodes: over the volume profile of the last n candles, the
// high-volume node (the point of control) and the low-volume node (the
// thinnest bin that holds any volume), at bin centres.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/market_profile/price_profile.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class HighLowVolumeNodes final : public VolumeCandleIndicator<HighLowVolumeNodes> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "bins"};
  static constexpr std::string_view kSummary =
      "Fullest and thinnest non-empty bins of the volume profile of the last n candles";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 2> kOutputs = {"hvn", "lvn"};

  // #0 n, #1 bins: positive integers.
  static Result<HighLowVolumeNodes, IndicatorError> create(uint64_t n, uint64_t bins);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  HighLowVolumeNodes(uint64_t n, uint64_t bins) : window_(n), profile_(bins) {}

  ValueWindow<Candle> window_;
  PriceProfile profile_;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
