#pragma once
// EmpiricalModeDecomposition: the trend of the band-passed close, the mean
// of its last 2n values, with the averaged peaks and valleys that bound it.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/cycle_stages.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class EmpiricalModeDecomposition final : public CloseIndicator<EmpiricalModeDecomposition> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "fraction"};
  static constexpr std::string_view kSummary =
      "Mean of the last 2n values of a band-pass of the close centred on period n";
  static constexpr std::string_view kWarmup = "max(2 * n, 50)";

  // #0 n: positive integer; #1 fraction: real in (0, 1].
  static Result<EmpiricalModeDecomposition, IndicatorError> create(uint64_t n, double fraction);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

  // The fraction of the mean peak and of the mean valley of the last 50 bars.
  double upper() const { return upper_; }
  double lower() const { return lower_; }

 private:
  EmpiricalModeDecomposition(uint64_t n, double fraction);

  static constexpr size_t kExtremes = 50;

  BandpassStage bandpass_;
  WindowSum trend_;    // the last 2n band-pass values
  WindowSum peaks_;    // the latest peak on each of the last 50 bars
  WindowSum valleys_;  // the latest valley on each of the last 50 bars
  double fraction_;
  double bp1_ = 0.0;
  double bp2_ = 0.0;
  double peak_ = 0.0;
  double valley_ = 0.0;
  double upper_ = 0.0;
  double lower_ = 0.0;
};

}  // namespace ostrel
