#pragma once
// Qstick: the mean of the candle bodies (close − open) of the last n bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class Qstick final : public CandleIndicator<Qstick> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary = "Mean of close - open over the last n candles";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<Qstick, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit Qstick(uint64_t n) : bodies_(n) {}

  WindowSum bodies_;
};

}  // namespace ostrel
