#pragma once
// BomarBands: bands around the mean close wide enough to cover a given share
// of the window's closes, measured in relative deviations from the mean.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/sorted_window.hpp"
#include "result.hpp"

namespace ostrel {

class BomarBands final : public CloseIndicator<BomarBands> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "coverage"};
  static constexpr std::string_view kSummary =
      "Mean of the last n closes with bands covering a share of the closes in relative deviation";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 3> kOutputs = {"upper", "middle", "lower"};

  // #0 n: positive integer; #1 coverage: real in (0, 1].
  static Result<BomarBands, IndicatorError> create(uint64_t n, double coverage);

  std::optional<double> push(double close);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  BomarBands(uint64_t n, double coverage) : closes_(n), coverage_(coverage) {}

  SortedWindow closes_;  // the last n closes, also in ascending order
  double coverage_;
  std::vector<double> deviations_;  // scratch, grows to n once
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
