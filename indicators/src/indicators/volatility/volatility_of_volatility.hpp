#pragma once
// VolatilityOfVolatility: the sample deviation of a rolling sample deviation
// of log returns.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/volatility/log_return.hpp"
#include "indicators/volatility/volatility_moments.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class VolatilityOfVolatility final : public CloseIndicator<VolatilityOfVolatility> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"window", "outer"};
  static constexpr std::string_view kSummary =
      "Sample deviation over w2 bars of the w1-bar sample deviation of log returns";
  static constexpr std::string_view kWarmup = "window + outer";

  // #0 inner window w1, #1 outer window w2: positive integers, both at least 2.
  static Result<VolatilityOfVolatility, IndicatorError> create(uint64_t w1, uint64_t w2);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  VolatilityOfVolatility(uint64_t w1, uint64_t w2) : warmup_(w1 + w2), inner_(w1), outer_(w2) {}

  uint64_t warmup_;
  LogReturnStage returns_;
  VolatilityMoments inner_;
  VolatilityMoments outer_;
};

}  // namespace ostrel
