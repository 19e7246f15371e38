#pragma once
// EhlersStochastic: the stochastic of the roofing-filtered close, rescaled to
// [−1, 1] and averaged with its previous value.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/roofing_filter.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class EhlersStochastic final : public CloseIndicator<EhlersStochastic> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Stochastic of the roofing-filtered close over n bars, scaled to [-1, 1] and smoothed";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<EhlersStochastic, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  // A fixed roofing: high-pass of period 48, smoother of length 10.
  explicit EhlersStochastic(uint64_t n) : n_(n), roofing_(48.0, 10.0), range_(n) {}

  uint64_t n_;
  RoofingStage roofing_;
  WindowRange range_;  // of the last n filtered values
  double previous_stoch_ = 0.0;
  bool has_previous_stoch_ = false;
};

}  // namespace ostrel
