#pragma once
// CompositeProfile: the point of control and value area of the volume profile
// of the last n candles, like ValueArea, with all three levels reported at
// the centres of their bins.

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

class CompositeProfile final : public VolumeCandleIndicator<CompositeProfile> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"n", "bins", "value_area_pct"};
  static constexpr std::string_view kSummary =
      "Point of control and value area of the volume profile, all three at bin centres";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 3> kOutputs = {"poc", "vah", "val"};

  // #0 n, #1 bins: positive integers; #2 value_area_pct: real in (0, 1], a
  // fraction of the volume (0.7 is 70 %).
  static Result<CompositeProfile, IndicatorError> create(uint64_t n, uint64_t bins,
                                                         double value_area_pct);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  CompositeProfile(uint64_t n, uint64_t bins, double p) : window_(n), profile_(bins), p_(p) {}

  ValueWindow<Candle> window_;
  PriceProfile profile_;
  double p_;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
