#pragma once
// KRatio: the slope of the cumulative sum of the last n returns against bar
// number over the standard error of that slope.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class KRatio final : public CloseIndicator<KRatio> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Slope of the cumulative returns against bar number over its standard error";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 3.
  static Result<KRatio, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit KRatio(uint64_t n);

  ValueWindow<double> window_;
  std::vector<double> cumulative_;  // the cumulative sums, rebuilt every bar
  double mean_index_;               // (n + 1)/2
};

}  // namespace ostrel
