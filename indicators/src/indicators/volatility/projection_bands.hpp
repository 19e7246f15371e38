#pragma once
// ProjectionBands: the band between the lowest low and the highest high of the
// last n bars, each projected to the newest bar along its least-squares slope.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/momentum/projection_core.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class ProjectionBands final : public CandleIndicator<ProjectionBands> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Band of the n-bar highs and lows, each projected to the newest bar along its slope";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 3> kOutputs = {"upper", "middle", "lower"};

  // #0 n: positive integer, at least 2.
  static Result<ProjectionBands, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit ProjectionBands(uint64_t n) : band_(n) {}

  ProjectionCore band_;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
