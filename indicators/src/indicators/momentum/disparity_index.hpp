/*
 * Declares the disparity index as a close indicator whose only state is a window sum of the last n
 * closes. create checks n, and the warmup is read back from that window's capacity.
 */
#pragma once
// DisparityIndex: the percent distance of the close from its Sma(n).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class DisparityIndex final : public CloseIndicator<DisparityIndex> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Disparity index: (close - Sma(n)) as a percent of Sma(n)";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<DisparityIndex, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit DisparityIndex(uint64_t n) : closes_(n) {}

  WindowSum closes_;
};

}  // namespace ostrel
