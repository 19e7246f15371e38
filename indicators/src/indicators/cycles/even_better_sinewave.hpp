#pragma once
// EvenBetterSinewave: a one-pole high-pass and a two-pole smoother of the
// close, normalised by the root mean square of its last three values.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/super_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class EvenBetterSinewave final : public CloseIndicator<EvenBetterSinewave> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"duration", "smoothing"};
  static constexpr std::string_view kSummary =
      "High-passed, smoothed close over its three-bar root mean square, limited to [-1, 1]";
  static constexpr std::string_view kWarmup = "3";

  // #0 duration, #1 smoothing length: positive integers.
  static Result<EvenBetterSinewave, IndicatorError> create(uint64_t duration, uint64_t smoothing);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  EvenBetterSinewave(uint64_t duration, uint64_t smoothing);

  double alpha_;  // (1 − sin(2π/d))/cos(2π/d)
  double gain_;   // (1 + α)/2
  SuperSmootherStage smoother_;
  double previous_ = 0.0;
  double hp_ = 0.0;
  double f1_ = 0.0;
  double f2_ = 0.0;
  uint64_t seen_ = 0;  // closes taken before this one, up to 2
};

}  // namespace ostrel
