#pragma once
// VolumeProfile: volume at price over the last n candles in B equal bins;
// publishes the price range the profile spans.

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

class VolumeProfile final : public CandleIndicator<VolumeProfile> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "bins"};
  static constexpr std::string_view kSummary =
      "Volume at price over the last n candles in equal bins; returns the lowest price covered";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 2> kOutputs = {"price_low", "price_high"};

  // #0 n, #1 bins: positive integers.
  static Result<VolumeProfile, IndicatorError> create(uint64_t n, uint64_t bins);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

  // The histogram of the latest full window.
  const PriceProfile& profile() const { return profile_; }

 private:
  VolumeProfile(uint64_t n, uint64_t bins) : window_(n), profile_(bins) {}

  ValueWindow<Candle> window_;
  PriceProfile profile_;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
