#pragma once
// CommonSenseRatio: the profit factor of the last n returns times their tail
// ratio.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/sorted_window.hpp"
#include "result.hpp"

namespace ostrel {

class CommonSenseRatio final : public CloseIndicator<CommonSenseRatio> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Profit factor times tail ratio of the last n returns";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<CommonSenseRatio, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit CommonSenseRatio(uint64_t n) : window_(n) {}

  SortedWindow window_;
};

}  // namespace ostrel
