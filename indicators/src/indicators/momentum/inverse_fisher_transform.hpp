/*
 * Declares the stateless inverse Fisher transform: create checks the scale, and each push returns
 * tanh of the scaled close at once.
 */
#pragma once
// InverseFisherTransform: tanh(close·scale), squashing the close into (−1, 1).

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class InverseFisherTransform final : public CloseIndicator<InverseFisherTransform> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"scale"};
  static constexpr std::string_view kSummary = "Inverse Fisher transform: tanh(close * scale)";
  static constexpr std::string_view kWarmup = "1";

  // #0 scale: real, finite and > 0.
  static Result<InverseFisherTransform, IndicatorError> create(double scale);

  // Close 2 and scale 0.5 give tanh(1) ≈ 0.762; inputs of large magnitude round to ±1.
  std::optional<double> push(double close) { return std::tanh(close * scale_); }
  // There is no state, so the first close already yields a value.
  uint64_t warmup_period() const override { return 1; }

 private:
  explicit InverseFisherTransform(double scale) : scale_(scale) {}

  double scale_;
};

}  // namespace ostrel
