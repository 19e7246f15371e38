#pragma once
// Garch11: the conditional variance of log returns under a GARCH(1,1) model
// with fixed parameters, as a per-bar volatility.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/volatility/log_return.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class Garch11 final : public CloseIndicator<Garch11> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"omega", "alpha", "beta"};
  static constexpr std::string_view kSummary =
      "Per-bar volatility of log returns from a GARCH(1,1) variance with fixed parameters";
  static constexpr std::string_view kWarmup = "2";

  // #0 omega: real > 0; #1 alpha, #2 beta: reals >= 0 with alpha + beta < 1.
  static Result<Garch11, IndicatorError> create(double omega, double alpha, double beta);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  Garch11(double omega, double alpha, double beta)
      : omega_(omega), alpha_(alpha), beta_(beta), long_run_(omega / (1.0 - alpha - beta)) {}

  double omega_;
  double alpha_;
  double beta_;
  double long_run_;  // omega/(1 − alpha − beta)
  LogReturnStage returns_;
  double previous_r2_ = 0.0;
  double previous_variance_ = 0.0;
  bool has_variance_ = false;
};

}  // namespace ostrel
