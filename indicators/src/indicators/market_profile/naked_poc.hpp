#pragma once
// NakedPoc: the candles are cut into consecutive blocks of n; each finished
// block leaves the point of control of its volume profile, which stays naked
// until a later candle trades through it. The value is the naked point of
// control nearest to the last close (the older one on equal distances), or
// the close itself when none is left.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "indicators/market_profile/price_profile.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class NakedPoc final : public VolumeCandleIndicator<NakedPoc> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "bins"};
  static constexpr std::string_view kSummary =
      "Untouched point of control of past n-candle blocks nearest to the close";
  static constexpr std::string_view kWarmup = "n";

  // #0 block length n, #1 bins: positive integers.
  static Result<NakedPoc, IndicatorError> create(uint64_t n, uint64_t bins);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

  NakedPoc(NakedPoc&&) noexcept;
  ~NakedPoc() override;

 private:
  NakedPoc(uint64_t n, uint64_t bins);

  class NakedPrices;  // the untouched prices, ordered by price

  ValueWindow<Candle> block_;  // the last n candles; a block when in_block_ reaches n
  uint64_t in_block_ = 0;
  PriceProfile profile_;
  std::unique_ptr<NakedPrices> naked_;
  double last_close_ = 0.0;
  bool produced_ = false;
};

}  // namespace ostrel
