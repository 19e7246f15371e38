#pragma once
// ZScore: distance of the close from the mean of the last n closes
// (the close included), in standard deviations; 0 for a flat window.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class ZScore final : public CloseIndicator<ZScore> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Distance of the close from the mean of the last n closes, in standard deviations";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<ZScore, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit ZScore(uint64_t n);

  MomentWindow moments_;
};

}  // namespace ostrel
