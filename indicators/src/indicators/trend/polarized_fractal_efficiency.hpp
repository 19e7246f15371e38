#pragma once
// PolarizedFractalEfficiency: the straight-line distance of the last n closes
// over the length of their path (one unit of time per step), signed by the
// direction and smoothed by an Ema.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "kernels/value_window.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class PolarizedFractalEfficiency final : public CloseIndicator<PolarizedFractalEfficiency> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "smoothing"};
  static constexpr std::string_view kSummary =
      "Polarized fractal efficiency: n-bar distance over path length, signed, Ema-smoothed";
  static constexpr std::string_view kWarmup = "n + smoothing";

  // #0 n, #1 smoothing length: positive integers.
  static Result<PolarizedFractalEfficiency, IndicatorError> create(uint64_t n, uint64_t smoothing);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  PolarizedFractalEfficiency(uint64_t n, uint64_t smoothing);

  ValueWindow<double> closes_;  // the last n + 1 closes
  WindowSum steps_;             // the last n path steps √(change² + 1)
  EmaSmoother ema_;
  uint64_t n_;
  uint64_t smoothing_;
  double n_squared_;
};

}  // namespace ostrel
