#pragma once
// ProjectionOscillator: the close's position, in percent, between the lowest
// low and the highest high of the last n bars, each projected to the newest
// bar along its least-squares slope.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/momentum/projection_core.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class ProjectionOscillator final : public CandleIndicator<ProjectionOscillator> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Projection oscillator: close within the slope-projected n-bar high-low band, 0 to 100";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<ProjectionOscillator, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit ProjectionOscillator(uint64_t n) : band_(n) {}

  ProjectionCore band_;
};

}  // namespace ostrel
