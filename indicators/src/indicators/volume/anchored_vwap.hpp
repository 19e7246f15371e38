#pragma once
// AnchoredVwap: the volume-weighted typical price from the first accepted bar
// on; none while no volume has traded.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class AnchoredVwap final : public VolumeCandleIndicator<AnchoredVwap> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Volume-weighted average typical price anchored at the first accepted bar";
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<AnchoredVwap, IndicatorError> create();

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  AnchoredVwap() = default;

  double weighted_ = 0.0;  // Σ typical price·volume
  double volume_ = 0.0;    // Σ volume
};

}  // namespace ostrel
