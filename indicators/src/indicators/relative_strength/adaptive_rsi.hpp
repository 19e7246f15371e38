#pragma once
// AdaptiveRsi: relative strength whose gain and loss averages move at a speed
// set by the efficiency ratio of the last n closes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class AdaptiveRsi final : public CloseIndicator<AdaptiveRsi> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Relative strength with gain and loss averages adapting to the n-bar efficiency ratio";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<AdaptiveRsi, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit AdaptiveRsi(uint64_t n) : n_(n), closes_(n + 1), noise_(n) {}

  uint64_t n_;
  ValueWindow<double> closes_;  // the last n + 1 closes
  WindowSum noise_;             // of the last n absolute changes
  double gain_ = 0.0;           // seed sum, then the average gain
  double loss_ = 0.0;           // seed sum, then the average loss
  uint64_t changes_ = 0;        // counted up to n
};

}  // namespace ostrel
