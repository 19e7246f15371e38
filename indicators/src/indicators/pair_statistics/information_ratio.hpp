#pragma once
// InformationRatio: mean of the close's excess over the reference close
// divided by its sample standard deviation, over the last n bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class InformationRatio final : public PairIndicator<InformationRatio> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Mean excess of the close over the reference per sample deviation of it, last n bars";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<InformationRatio, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x, double y);
  uint64_t warmup_period() const override;

 private:
  explicit InformationRatio(uint64_t n) : excess_(n) {}

  MomentWindow excess_;
};

}  // namespace ostrel
