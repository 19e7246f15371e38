#pragma once
// Obv: on-balance volume, the running total of volume signed by the close's
// direction against the previous close.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class Obv final : public VolumeCandleIndicator<Obv> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "On-balance volume: volume added on up closes and subtracted on down closes";
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<Obv, IndicatorError> create();

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  Obv() = default;

  double total_ = 0.0;
  double previous_close_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
