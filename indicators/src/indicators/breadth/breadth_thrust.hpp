#pragma once
// BreadthThrust: the n-bar exponential average of the advancing share
// A / max(A + D, 1) (0 when no member moved), seeded by the mean of the first
// n shares.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class BreadthThrust final : public CrossSectionIndicator<BreadthThrust> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Breadth thrust: exponential average of the share of moving members that advanced";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<BreadthThrust, IndicatorError> create(uint64_t n);

  std::optional<double> push(const ValidCrossSection& section);
  uint64_t warmup_period() const override;

 private:
  explicit BreadthThrust(uint64_t n);

  EmaSmoother ema_;
  uint64_t n_;
};

}  // namespace ostrel
