#pragma once
// MassIndex: the sum over s bars of the ratio of a single to a double
// exponential average of the high-low range.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/volatility/range_ema.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class MassIndex final : public CandleIndicator<MassIndex> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"ema", "sum"};
  static constexpr std::string_view kSummary =
      "Sum over s bars of the single over the double exponential average of the range";
  static constexpr std::string_view kWarmup = "sum + 2 * ema - 2";

  // #0 Ema length e, #1 sum length s: positive integers.
  static Result<MassIndex, IndicatorError> create(uint64_t ema, uint64_t sum);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  MassIndex(uint64_t ema, uint64_t sum)
      : warmup_(sum + 2 * ema - 2), first_(ema), second_(ema), ratios_(sum) {}

  uint64_t warmup_;
  RangeEma first_;
  RangeEma second_;
  ValueWindow<double> ratios_;
  double sum_ = 0.0;
};

}  // namespace ostrel
