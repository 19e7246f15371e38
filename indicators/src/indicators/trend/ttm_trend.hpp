#pragma once
// TtmTrend: +1 when the close is above the mean of the last n high-low
// midpoints, −1 otherwise.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class TtmTrend final : public CandleIndicator<TtmTrend> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Trend sign: +1 when the close is above the mean high-low midpoint of n bars, else -1";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<TtmTrend, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit TtmTrend(uint64_t n) : midpoints_(n), n_(n) {}

  WindowSum midpoints_;
  uint64_t n_;
};

}  // namespace ostrel
