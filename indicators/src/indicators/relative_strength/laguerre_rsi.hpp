#pragma once
// LaguerreRsi: relative strength measured across the four stages of a
// Laguerre filter with damping gamma.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class LaguerreRsi final : public CloseIndicator<LaguerreRsi> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"gamma"};
  static constexpr std::string_view kSummary =
      "Relative strength across the four stages of a Laguerre filter with damping gamma";
  static constexpr std::string_view kWarmup = "1";

  // #0 gamma: real in [0, 1].
  static Result<LaguerreRsi, IndicatorError> create(double gamma);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit LaguerreRsi(double gamma) : gamma_(gamma) {}

  double gamma_;
  std::array<double, 4> stages_{};  // L0..L3
  bool started_ = false;
};

}  // namespace ostrel
