#pragma once
// EaseOfMovement: the mean over n bars of the midpoint's move scaled by the
// range per unit of volume.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class EaseOfMovement final : public VolumeCandleIndicator<EaseOfMovement> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Ease of movement: n-bar mean of 1e8 · range · midpoint move / volume";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<EaseOfMovement, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit EaseOfMovement(uint64_t n) : raw_(n) {}

  WindowSum raw_;
  double previous_mid_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
