#pragma once
// RollingIqr: interquartile range (quantile 0.75 minus quantile 0.25) of the
// last n closes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/sorted_window.hpp"
#include "result.hpp"

namespace ostrel {

class RollingIqr final : public CloseIndicator<RollingIqr> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Interquartile range of the last n closes: quantile 0.75 minus quantile 0.25";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<RollingIqr, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit RollingIqr(uint64_t n);

  SortedWindow window_;
};

}  // namespace ostrel
