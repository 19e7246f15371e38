#pragma once
// WilliamsR: where the close lies below the highest high of the last n bars,
// from 0 (at the high) to −100 (at the low).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class WilliamsR final : public CandleIndicator<WilliamsR> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Williams %R: the close's distance below the n-bar high as a share of the range, -100 to 0";
  static constexpr std::string_view kWarmup = "n";
  static constexpr double kRange[2] = {-100.0, 0.0};  // of the value

  // #0 n: positive integer.
  static Result<WilliamsR, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit WilliamsR(uint64_t n) : n_(n), range_(n) {}

  uint64_t n_;
  WindowRange range_;  // highs and lows of the last n candles
};

}  // namespace ostrel
