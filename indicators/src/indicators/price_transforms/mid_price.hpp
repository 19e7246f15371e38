#pragma once
// MidPrice: the midpoint of the highest high and the lowest low of the last n
// candles.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class MidPrice final : public CandleIndicator<MidPrice> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Midpoint of the highest high and the lowest low of the last n candles";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<MidPrice, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit MidPrice(uint64_t n) : n_(n), highest_(n), lowest_(n) {}

  uint64_t n_;
  MonotonicMax highest_;  // of the highs
  MonotonicMin lowest_;   // of the lows
};

}  // namespace ostrel
