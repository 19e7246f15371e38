#pragma once
// RollingCovariance: population covariance of the bar-to-bar changes of the
// close and of the reference close over the last n changes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/paired_moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class RollingCovariance final : public PairIndicator<RollingCovariance> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Population covariance of the close's and the reference's changes over the last n changes";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer, at least 2.
  static Result<RollingCovariance, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x, double y);
  uint64_t warmup_period() const override;

 private:
  explicit RollingCovariance(uint64_t n) : window_(n) {}

  PairedMomentWindow window_;
  PairValue previous_{0.0, 0.0};
  bool has_previous_ = false;
};

}  // namespace ostrel
