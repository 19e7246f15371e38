#pragma once
// Adxr: the average directional index rating, the midpoint of the current ADX
// and the ADX n − 1 bars earlier.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/trend/directional_movement.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class Adxr final : public CandleIndicator<Adxr> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Directional rating: midpoint of the current ADX and the ADX n - 1 bars earlier";
  static constexpr std::string_view kWarmup = "3 * n - 1";
  static constexpr double kRange[2] = {0.0, 100.0};  // of the value

  // #0 n: positive integer.
  static Result<Adxr, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit Adxr(uint64_t n) : core_(n), history_(n) {}

  AdxCore core_;
  ValueWindow<double> history_;  // the last n ADX values
};

}  // namespace ostrel
