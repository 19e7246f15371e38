#pragma once
// Inertia: the least-squares line over the last m values of the relative
// volatility of the close, at the newest bar.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/momentum/relative_volatility_core.hpp"
#include "input_class.hpp"
#include "kernels/regression_window.hpp"
#include "result.hpp"

namespace ostrel {

class Inertia final : public CandleIndicator<Inertia> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"rvi", "regression"};
  static constexpr std::string_view kSummary =
      "Inertia: regression value of the relative volatility over the last regression bars";
  static constexpr std::string_view kWarmup = "regression + 2 * rvi - 2";

  // #0 relative volatility length n, #1 regression length m: positive
  // integers, m at least 2.
  static Result<Inertia, IndicatorError> create(uint64_t n, uint64_t m);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  Inertia(uint64_t n, uint64_t m) : warmup_(m + 2 * n - 2), volatility_(n), line_(m) {}

  uint64_t warmup_;
  RelativeVolatilityCore volatility_;
  RegressionWindow line_;
};

}  // namespace ostrel
