#pragma once
// StochRsi: where the Rsi lies within its own range over the last k values.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/relative_strength/rsi_core.hpp"
#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class StochRsi final : public CloseIndicator<StochRsi> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"rsi", "k"};
  static constexpr std::string_view kSummary =
      "Stochastic of the Rsi: its position within the range of its last k values, 0 to 100";
  static constexpr std::string_view kWarmup = "rsi + k";
  static constexpr double kRange[2] = {0.0, 100.0};  // of the value

  // #0 RSI length r, #1 stochastic length k: positive integers.
  static Result<StochRsi, IndicatorError> create(uint64_t r, uint64_t k);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  StochRsi(uint64_t r, uint64_t k) : warmup_(r + k), rsi_(r), range_(k) {}

  uint64_t warmup_;
  RsiCore rsi_;
  WindowRange range_;  // of the last k RSI values
};

}  // namespace ostrel
