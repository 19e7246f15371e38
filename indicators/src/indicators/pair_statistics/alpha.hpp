#pragma once
// Alpha: the mean close over the last n bars less what the reference's mean
// and the window's beta explain above a fixed risk-free level.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/paired_moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class Alpha final : public PairIndicator<Alpha> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "risk_free"};
  static constexpr std::string_view kSummary =
      "Mean close less risk_free + beta (mean reference - risk_free) over the last n bars";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2; #1 risk_free: real.
  static Result<Alpha, IndicatorError> create(uint64_t n, double risk_free);

  std::optional<double> push(double x, double y);
  uint64_t warmup_period() const override;

 private:
  Alpha(uint64_t n, double risk_free) : window_(n), risk_free_(risk_free) {}

  PairedMomentWindow window_;
  double risk_free_;
};

}  // namespace ostrel
