/*
 * Declares a close-fed volatility indicator that can only be built through a factory that checks
 * lambda. It holds the log-return stage and the running variance state that push updates.
 */
#pragma once
// EwmaVolatility: the exponentially weighted root mean square of log returns.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/volatility/log_return.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class EwmaVolatility final : public CloseIndicator<EwmaVolatility> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"lambda"};
  static constexpr std::string_view kSummary =
      "Per-bar volatility: exponentially weighted mean of squared log returns, rooted";
  static constexpr std::string_view kWarmup = "2";

  // #0 lambda: real in (0, 1).
  static Result<EwmaVolatility, IndicatorError> create(double lambda);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  // Caches 1 − lambda once for push.
  explicit EwmaVolatility(double lambda) : lambda_(lambda), complement_(1.0 - lambda) {}

  double lambda_;
  double complement_;  // 1 − lambda
  LogReturnStage returns_;
  double variance_ = 0.0;
  // False until the first return arrives, so push knows to seed the variance rather than blend it.
  bool has_variance_ = false;
};

}  // namespace ostrel
