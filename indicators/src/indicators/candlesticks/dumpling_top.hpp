#pragma once
// DumplingTop: over the last n closes, a rounded top: the highest close first
// reached in the middle half of the window and the current close below both it
// and the window's oldest close.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "indicators/candlesticks/first_extreme_window.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class DumplingTop final : public CandleIndicator<DumplingTop> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"period"};
  static constexpr std::string_view kSummary =
      "Dumpling top: the highest of n closes reached mid-window, then a close below it";
  static constexpr std::string_view kWarmup = "period";

  // #0 period n: positive integer, at least 5.
  static Result<DumplingTop, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit DumplingTop(uint64_t n) : n_(n), window_(n) {}

  uint64_t n_;
  FirstExtremeWindow<std::greater<double>> window_;
};

}  // namespace ostrel
