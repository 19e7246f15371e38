#pragma once
// IntradayMomentumIndex: the share of up-candle bodies in all candle bodies of
// the last n bars, 0 to 100.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class IntradayMomentumIndex final : public CandleIndicator<IntradayMomentumIndex> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Intraday momentum: up bodies over all bodies of the last n candles, 0 to 100";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<IntradayMomentumIndex, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit IntradayMomentumIndex(uint64_t n) : gains_(n, 0), losses_(n, 0) {}

  WindowSum gains_;   // kept by subtracting and adding, never recomputed
  WindowSum losses_;
};

}  // namespace ostrel
