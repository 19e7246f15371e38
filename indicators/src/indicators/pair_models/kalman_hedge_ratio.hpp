#pragma once
// KalmanHedgeRatio: a two-state Kalman filter (hedge ratio β, intercept α)
// of x = β y + α + noise, the state a random walk of variance
// delta/(1 − delta) per step; publishes the state after the bar and the
// innovation against the state before it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class KalmanHedgeRatio final : public PairIndicator<KalmanHedgeRatio> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"delta", "observation_var"};
  static constexpr std::string_view kSummary =
      "Kalman-filter hedge ratio and intercept of x on the reference, with the innovation";
  static constexpr std::string_view kWarmup = "1";
  static constexpr std::array<std::string_view, 3> kOutputs = {"hedge_ratio", "intercept",
                                                               "spread"};

  // #0 delta: real, strictly between 0 and 1; #1 observation_var: real, above 0.
  static Result<KalmanHedgeRatio, IndicatorError> create(double delta, double observation_var);

  std::optional<double> push(double close, double reference);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  KalmanHedgeRatio(double delta, double observation_var)
      : vw_(delta / (1.0 - delta)), ve_(observation_var) {}

  double vw_;  // process variance
  double ve_;  // observation variance
  double beta_ = 0.0;
  double alpha_ = 0.0;
  double p00_ = 0.0;
  double p01_ = 0.0;
  double p10_ = 0.0;
  double p11_ = 0.0;
  bool stepped_ = false;  // a bar has been filtered
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
