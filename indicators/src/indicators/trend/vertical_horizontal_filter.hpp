#pragma once
// VerticalHorizontalFilter: the range of the last n closes over the sum of the
// last n absolute close-to-close changes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class VerticalHorizontalFilter final : public CloseIndicator<VerticalHorizontalFilter> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Vertical horizontal filter: range of the last n closes over their summed absolute changes";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<VerticalHorizontalFilter, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit VerticalHorizontalFilter(uint64_t n) : highest_(n), lowest_(n), changes_(n), n_(n) {}

  MonotonicMax highest_;  // of the last n closes
  MonotonicMin lowest_;
  WindowSum changes_;  // the last n absolute changes
  uint64_t n_;
  double previous_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
