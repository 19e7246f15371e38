#pragma once
// Reflex: how far the smoothed close has drawn away from the straight line
// joining it to its value n bars back, in units of its own root mean square.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/cycles/flex_core.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class Reflex final : public CloseIndicator<Reflex> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Mean distance of the half-length smoothed close from its n-bar chord, over its RMS";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<Reflex, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Reflex(uint64_t n) : core_(n, true), n_(n) {}

  FlexCore core_;
  uint64_t n_;
};

}  // namespace ostrel
