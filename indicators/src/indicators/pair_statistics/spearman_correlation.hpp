#pragma once
// SpearmanCorrelation: correlation of the ranks of the close and of the
// reference close within the last n bars (tied values share their average
// rank); 0 when either is flat.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "input_class.hpp"
#include "kernels/average_ranks.hpp"
#include "kernels/paired_moment_window.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class SpearmanCorrelation final : public PairIndicator<SpearmanCorrelation> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Rank correlation of the close and the reference close over the last n bars";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<SpearmanCorrelation, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x, double y);
  uint64_t warmup_period() const override;

 private:
  explicit SpearmanCorrelation(uint64_t n) : window_(n) {}

  ValueWindow<PairValue> window_;
  AverageRanks ranking_;
  // Scratch, sized once the window is full: the two series and their ranks.
  std::vector<double> xs_;
  std::vector<double> ys_;
  std::vector<double> x_ranks_;
  std::vector<double> y_ranks_;
};

}  // namespace ostrel
