#pragma once
// TdRei: the range expansion index, the sum of the two-bar moves of the high
// and low on bars that overlap their neighbours, as a percentage of the sum of
// their absolute moves, over n bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class TdRei final : public CandleIndicator<TdRei> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Range expansion index: overlapping two-bar high and low moves over all moves, in percent";
  static constexpr std::string_view kWarmup = "n + 8";

  // #0 n: positive integer.
  static Result<TdRei, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit TdRei(uint64_t n)
      : previous_(kLookback), moves_(static_cast<size_t>(n)), sizes_(static_cast<size_t>(n)) {}

  static constexpr size_t kLookback = 8;

  ValueWindow<Candle> previous_;  // the previous 8 candles
  ValueWindow<double> moves_;     // v
  ValueWindow<double> sizes_;     // w
};

}  // namespace ostrel
