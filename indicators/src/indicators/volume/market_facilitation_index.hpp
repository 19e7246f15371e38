#pragma once
// MarketFacilitationIndex: the bar's range per unit of volume; none for a bar
// without volume.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class MarketFacilitationIndex final : public VolumeCandleIndicator<MarketFacilitationIndex> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Market facilitation index: the bar's range divided by its volume";
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<MarketFacilitationIndex, IndicatorError> create();

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  MarketFacilitationIndex() = default;
};

}  // namespace ostrel
