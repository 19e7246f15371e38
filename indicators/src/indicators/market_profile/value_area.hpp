#pragma once
// ValueArea: the point of control of the volume profile of the last n candles
// and the value area grown around it until it holds a fraction p of the
// volume; the area is bounded by the outer edges of its bins.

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

class ValueArea final : public VolumeCandleIndicator<ValueArea> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"n", "bins", "value_area_pct"};
  static constexpr std::string_view kSummary =
      "Point of control and value area of the volume profile, the area bounded at bin edges";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 3> kOutputs = {"poc", "vah", "val"};

  // #0 n, #1 bins: positive integers; #2 value_area_pct: real in (0, 1], a
  // fraction of the volume (0.7 is 70 %).
  static Result<ValueArea, IndicatorError> create(uint64_t n, uint64_t bins, double value_area_pct);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  ValueArea(uint64_t n, uint64_t bins, double p) : window_(n), profile_(bins), p_(p) {}

  ValueWindow<Candle> window_;
  PriceProfile profile_;
  double p_;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
