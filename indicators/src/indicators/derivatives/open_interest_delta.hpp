/*
 * Declares a two-tick open-interest difference indicator whose only state is the last open
 * interest it has seen.
 */
#pragma once
// OpenInterestDelta: change of the open interest since the previous tick.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class OpenInterestDelta final : public DerivativesIndicator<OpenInterestDelta> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Open interest minus the previous tick's open interest";
  // A warm-up of 2 matches push, where the first tick only stores previous_.
  static constexpr std::string_view kWarmup = "2";

  // No parameters.
  static Result<OpenInterestDelta, IndicatorError> create();

  std::optional<double> push(const ValidDerivativesTick& tick);
  uint64_t warmup_period() const override;

 private:
  OpenInterestDelta() = default;

  // Empty before the first tick; after that it holds the latest tick's open interest.
  std::optional<double> previous_;
};

}  // namespace ostrel
