#pragma once
// SinglePrints: the number of bins of the time-at-price profile of the last n
// candles that exactly one candle covers.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/market_profile/price_profile.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class SinglePrints final : public CandleIndicator<SinglePrints> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "bins"};
  static constexpr std::string_view kSummary =
      "Count of price bins that exactly one of the last n candles covers";
  static constexpr std::string_view kWarmup = "n";

  // #0 n, #1 bins: positive integers.
  static Result<SinglePrints, IndicatorError> create(uint64_t n, uint64_t bins);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  SinglePrints(uint64_t n, uint64_t bins) : window_(n), profile_(bins) {}

  ValueWindow<Candle> window_;
  PriceProfile profile_;
};

}  // namespace ostrel
