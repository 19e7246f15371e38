#pragma once
// RegimeLabel: volatility regime of the log returns: the sample standard
// deviation of the last vol_period returns against its last `lookback` values;
// -1 below their lower quartile, +1 above their upper quartile, else 0.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "kernels/sorted_window.hpp"
#include "result.hpp"

namespace ostrel {

class RegimeLabel final : public CloseIndicator<RegimeLabel> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"vol_period", "lookback"};
  static constexpr std::string_view kSummary =
      "Volatility regime: -1 below the lower quartile of recent volatilities, +1 above the upper";
  static constexpr std::string_view kWarmup = "vol_period + lookback";

  // #0 vol_period: positive integer, at least 2; #1 lookback: positive integer, at least 2.
  static Result<RegimeLabel, IndicatorError> create(uint64_t vol_period, uint64_t lookback);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  RegimeLabel(uint64_t vol_period, uint64_t lookback);

  MomentWindow returns_;
  SortedWindow volatilities_;       // the last lookback volatilities
  std::optional<double> previous_;  // the last accepted price
};

}  // namespace ostrel
