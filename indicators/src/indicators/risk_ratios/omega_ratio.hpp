#pragma once
// OmegaRatio: the summed excess of the last n returns above a threshold over
// their summed shortfall below it.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class OmegaRatio final : public CloseIndicator<OmegaRatio> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "threshold"};
  static constexpr std::string_view kSummary =
      "Summed gains above a threshold over summed shortfalls below it, over the last n returns";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer; #1 threshold: real.
  static Result<OmegaRatio, IndicatorError> create(uint64_t n, double threshold);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  OmegaRatio(uint64_t n, double threshold) : window_(n), threshold_(threshold) {}

  ValueWindow<double> window_;
  double threshold_;
};

}  // namespace ostrel
