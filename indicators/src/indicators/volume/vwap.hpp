#pragma once
// Vwap: the volume-weighted typical price over the whole run; none while no
// volume has traded.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class Vwap final : public VolumeCandleIndicator<Vwap> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Volume-weighted average typical price since the first bar of the run";
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<Vwap, IndicatorError> create();

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  Vwap() = default;

  double weighted_ = 0.0;  // Σ volume·typical price
  double volume_ = 0.0;    // Σ volume
};

}  // namespace ostrel
