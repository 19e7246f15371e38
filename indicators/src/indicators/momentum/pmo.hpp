#pragma once
// Pmo: price momentum oscillator, the one-bar percent change smoothed twice
// with factors 2/p and 2/q, the second stage fed ten times the first.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/momentum/linear_smoother.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class Pmo final : public CloseIndicator<Pmo> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"first", "second"};
  static constexpr std::string_view kSummary =
      "Price momentum oscillator: one-bar percent change smoothed by factors 2/first, 2/second";
  static constexpr std::string_view kWarmup = "2";

  // #0 first smoothing p, #1 second smoothing q: positive integers, each >= 2.
  static Result<Pmo, IndicatorError> create(uint64_t p, uint64_t q);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override { return 2; }

 private:
  Pmo(uint64_t p, uint64_t q);

  LinearSmoother first_;
  LinearSmoother second_;
  double previous_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
