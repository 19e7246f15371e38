/*
 * Declares Wad, a parameterless candle indicator holding one volume::WilliamsLine, made only
 * through create().
 */
#pragma once
// Wad: the Williams accumulation/distribution line, from the second bar on.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/volume/volume_bar.hpp"
#include "input_class.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

// The plain candle base checks prices alone, so a bar with missing or negative volume still
// reaches push().
class Wad final : public CandleIndicator<Wad> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Williams accumulation/distribution: closes measured from the true low or true high, summed";
  // Matches the first value, which appears on the second bar.
  static constexpr std::string_view kWarmup = "2";

  // No parameters.
  static Result<Wad, IndicatorError> create();

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  Wad() = default;

  volume::WilliamsLine line_;
};

}  // namespace ostrel
