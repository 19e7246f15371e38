#pragma once
// TradeVolumeIndex: volume accumulated with the sign of the last close move
// larger than the minimum tick.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class TradeVolumeIndex final : public VolumeCandleIndicator<TradeVolumeIndex> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"min_tick"};
  static constexpr std::string_view kSummary =
      "Trade volume index: volume summed with the direction of the last move beyond the minimum "
      "tick";
  static constexpr std::string_view kWarmup = "2";

  // #0 minimum tick: real, finite and not negative.
  static Result<TradeVolumeIndex, IndicatorError> create(double min_tick);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit TradeVolumeIndex(double min_tick) : min_tick_(min_tick) {}

  double min_tick_;
  double index_ = 0.0;
  double direction_ = 0.0;  // +1, −1, or 0 before any move beyond the tick
  double previous_close_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
