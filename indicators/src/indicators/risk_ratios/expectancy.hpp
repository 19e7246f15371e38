#pragma once
// Expectancy: the mean of the last n returns in units of their mean loss.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/risk_ratios/gains_losses.hpp"
#include "indicators/risk_ratios/return_window.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class Expectancy final : public CloseIndicator<Expectancy> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Mean of the last n returns in units of their mean loss magnitude";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<Expectancy, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit Expectancy(uint64_t n) : window_(n) {}

  ReturnWindow<LossTerms> window_;  // term 0 counts losses, term 1 sums their size
};

}  // namespace ostrel
