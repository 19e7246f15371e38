#pragma once
// RviVolatility: the relative volatility of the close, the share in percent of
// the n-bar standard deviation that came with up closes, Wilder-averaged.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/momentum/relative_volatility_core.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class RviVolatility final : public CloseIndicator<RviVolatility> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Relative volatility: up-close share of the n-bar standard deviation, 0 to 100";
  static constexpr std::string_view kWarmup = "2 * n - 1";

  // #0 n: positive integer, at least 2.
  static Result<RviVolatility, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit RviVolatility(uint64_t n) : warmup_(2 * n - 1), volatility_(n) {}

  uint64_t warmup_;
  RelativeVolatilityCore volatility_;
};

}  // namespace ostrel
