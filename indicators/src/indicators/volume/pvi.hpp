#pragma once
// Pvi: positive volume index, an index from 1000 that follows the close's
// relative change only on bars whose volume rose.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class Pvi final : public VolumeCandleIndicator<Pvi> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Positive volume index: from 1000, moved by the close's relative change on rising volume";
  static constexpr std::string_view kWarmup = "1";

  // No parameters.
  static Result<Pvi, IndicatorError> create();

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  Pvi() = default;

  double index_ = 1000.0;
  double previous_close_ = 0.0;
  double previous_volume_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
