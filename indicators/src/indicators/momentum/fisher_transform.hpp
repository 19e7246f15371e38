#pragma once
// FisherTransform: the close's position in its n-bar range, smoothed, clipped
// and mapped through the Fisher transform 0.5·ln((1 + v)/(1 − v)).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class FisherTransform final : public CloseIndicator<FisherTransform> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Fisher transform of the close's smoothed position within its n-bar range";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<FisherTransform, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit FisherTransform(uint64_t n) : n_(n), highest_(n), lowest_(n) {}

  uint64_t n_;
  MonotonicMax highest_;
  MonotonicMin lowest_;
  double smoothed_ = 0.0;  // v, 0 at the start
  double value_ = 0.0;     // the previous value, 0 before the first
};

}  // namespace ostrel
