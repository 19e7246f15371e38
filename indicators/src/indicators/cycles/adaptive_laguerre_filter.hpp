#pragma once
// AdaptiveLaguerreFilter: a four-stage Laguerre filter of the close whose
// alpha is the median of the recent normalised tracking errors.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class AdaptiveLaguerreFilter final : public CloseIndicator<AdaptiveLaguerreFilter> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Laguerre filter whose alpha is the median of its last five errors scaled over n bars";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<AdaptiveLaguerreFilter, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit AdaptiveLaguerreFilter(uint64_t n);

  // The median of the ratios held (the midpoint of the middle two when even).
  double ratio_median() const;

  MonotonicMax highest_;  // of the last n differences
  MonotonicMin lowest_;
  uint64_t n_;
  uint64_t differences_ = 0;        // taken so far, up to n
  std::array<double, 5> ratios_{};  // the last five ratios, oldest first
  size_t ratio_count_ = 0;
  std::array<double, 4> stages_{};  // L0 to L3
  double filter_ = 0.0;
  double alpha_ = 1.0;
  bool started_ = false;
};

}  // namespace ostrel
