#pragma once
// StochasticCci: where the Cci lies within the range of its last n values.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/relative_strength/cci_core.hpp"
#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class StochasticCci final : public CandleIndicator<StochasticCci> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Stochastic of the n-bar Cci: its position within the range of its last n values, 0 to 100";
  static constexpr std::string_view kWarmup = "2 * n - 1";

  // #0 n: positive integer.
  static Result<StochasticCci, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit StochasticCci(uint64_t n) : n_(n), cci_(n), range_(n) {}

  uint64_t n_;
  CciCore cci_;
  WindowRange range_;  // of the last n CCI values
};

}  // namespace ostrel
