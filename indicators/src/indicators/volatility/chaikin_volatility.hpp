#pragma once
// ChaikinVolatility: the percentage change of the exponentially averaged
// high-low range over m bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/volatility/range_ema.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class ChaikinVolatility final : public CandleIndicator<ChaikinVolatility> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"ema", "rate"};
  static constexpr std::string_view kSummary =
      "Percentage change over m bars of the exponential average of the high-low range";
  static constexpr std::string_view kWarmup = "ema + rate";

  // #0 Ema length e, #1 rate-of-change length m: positive integers.
  static Result<ChaikinVolatility, IndicatorError> create(uint64_t ema, uint64_t rate);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  ChaikinVolatility(uint64_t ema, uint64_t rate)
      : warmup_(ema + rate), ema_(ema), averages_(rate + 1) {}

  uint64_t warmup_;
  RangeEma ema_;
  ValueWindow<double> averages_;  // the last m + 1 averages
};

}  // namespace ostrel
