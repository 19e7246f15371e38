#pragma once
// PearsonCorrelation: correlation of the close and the reference close over
// the last n bars, recomputed from the window each bar; 0 when either is flat.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/paired_moment_window.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class PearsonCorrelation final : public PairIndicator<PearsonCorrelation> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Correlation of the close and the reference close over the last n bars";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<PearsonCorrelation, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x, double y);
  uint64_t warmup_period() const override;

 private:
  explicit PearsonCorrelation(uint64_t n) : window_(n) {}

  ValueWindow<PairValue> window_;
};

}  // namespace ostrel
