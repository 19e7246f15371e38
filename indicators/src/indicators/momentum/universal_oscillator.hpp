#pragma once
// UniversalOscillator: a two-pole smoothing of the two-bar change of the
// close, normalised by its slowly decaying peak to [−1, 1].

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/super_smoother.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class UniversalOscillator final : public CloseIndicator<UniversalOscillator> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Universal oscillator: smoothed two-bar change of the close over its decaying peak";
  static constexpr std::string_view kWarmup = "3";

  // #0 n: positive integer.
  static Result<UniversalOscillator, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override { return 3; }

 private:
  explicit UniversalOscillator(uint64_t n) : closes_(3), filter_(static_cast<double>(n)) {}

  ValueWindow<double> closes_;  // the last three closes
  SuperSmootherStage filter_;
  double peak_ = 0.0;
};

}  // namespace ostrel
