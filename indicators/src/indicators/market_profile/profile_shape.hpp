#pragma once
// ProfileShape: where the point of control of the volume profile of the last
// n candles lies: -1 in the lowest third of the bins, +1 in the top third,
// 0 in the middle.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/market_profile/price_profile.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class ProfileShape final : public VolumeCandleIndicator<ProfileShape> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "bins"};
  static constexpr std::string_view kSummary =
      "Third of the volume profile holding its point of control: -1 low, 0 middle, +1 high";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer; #1 bins: positive integer, at least 3.
  static Result<ProfileShape, IndicatorError> create(uint64_t n, uint64_t bins);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  ProfileShape(uint64_t n, uint64_t bins) : window_(n), profile_(bins), bins_(bins) {}

  ValueWindow<Candle> window_;
  PriceProfile profile_;
  uint64_t bins_;
};

}  // namespace ostrel
