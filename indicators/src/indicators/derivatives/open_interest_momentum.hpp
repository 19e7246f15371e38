#pragma once
// OpenInterestMomentum: percentage change of the open interest over the last
// n ticks; 0 when the older open interest is not above 0.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class OpenInterestMomentum final : public DerivativesIndicator<OpenInterestMomentum> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Percentage change of the open interest over n ticks; 0 when the older value is not above 0";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<OpenInterestMomentum, IndicatorError> create(uint64_t n);

  std::optional<double> push(const ValidDerivativesTick& tick);
  uint64_t warmup_period() const override;

 private:
  explicit OpenInterestMomentum(uint64_t n) : window_(n + 1) {}

  ValueWindow<double> window_;  // the last n + 1 open interests
};

}  // namespace ostrel
