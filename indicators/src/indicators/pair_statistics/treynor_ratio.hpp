#pragma once
// TreynorRatio: the mean close above a risk-free level per unit of the
// window's beta against the reference; 0 when the beta is 0 or undefined.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/paired_moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class TreynorRatio final : public PairIndicator<TreynorRatio> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "risk_free"};
  static constexpr std::string_view kSummary =
      "Mean close above risk_free per unit of beta against the reference over the last n bars";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2; #1 risk_free: real.
  static Result<TreynorRatio, IndicatorError> create(uint64_t n, double risk_free);

  std::optional<double> push(double x, double y);
  uint64_t warmup_period() const override;

 private:
  TreynorRatio(uint64_t n, double risk_free) : window_(n), risk_free_(risk_free) {}

  PairedMomentWindow window_;
  double risk_free_;
};

}  // namespace ostrel
