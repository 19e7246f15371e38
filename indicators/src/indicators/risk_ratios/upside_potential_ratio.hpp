#pragma once
// UpsidePotentialRatio: mean excess of the last n returns above a minimum
// acceptable return over their downside deviation below it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/risk_ratios/return_window.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class UpsidePotentialRatio final : public CloseIndicator<UpsidePotentialRatio> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "mar"};
  static constexpr std::string_view kSummary =
      "Mean upside above a minimum acceptable return over the downside deviation below it";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2; #1 mar: real.
  static Result<UpsidePotentialRatio, IndicatorError> create(uint64_t n, double mar);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  // Per return: the excess above mar and the squared shortfall below it.
  struct Terms {
    static constexpr size_t kCount = 2;
    double mar;
    std::array<double, 2> operator()(double x) const {
      const double d = x - mar;
      return {d > 0.0 ? d : 0.0, d < 0.0 ? d * d : 0.0};
    }
  };

  UpsidePotentialRatio(uint64_t n, double mar) : window_(n, Terms{mar}) {}

  ReturnWindow<Terms> window_;
};

}  // namespace ostrel
