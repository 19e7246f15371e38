#pragma once
// InstantaneousTrendline: a two-pole low-lag trend filter of the close with
// alpha 2/(n + 1), started by a four-bar weighted average.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class InstantaneousTrendline final : public CloseIndicator<InstantaneousTrendline> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Low-lag two-pole trend line with alpha 2/(n+1), a weighted average over the first six bars";
  static constexpr std::string_view kWarmup = "1";

  // #0 n: positive integer.
  static Result<InstantaneousTrendline, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit InstantaneousTrendline(uint64_t n);

  double a0_;  // α − α²/4
  double a1_;  // α²/2
  double a2_;  // α − 0.75·α²
  double b1_;  // 2(1 − α)
  double b2_;  // (1 − α)²
  double x1_ = 0.0;
  double x2_ = 0.0;
  double it1_ = 0.0;
  double it2_ = 0.0;
  uint64_t seen_ = 0;  // closes taken before this one, up to 6
};

}  // namespace ostrel
