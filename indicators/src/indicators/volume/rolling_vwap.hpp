#pragma once
// RollingVwap: the volume-weighted typical price of the last n bars; none
// while the window holds no volume.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class RollingVwap final : public VolumeCandleIndicator<RollingVwap> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Volume-weighted average typical price of the last n bars";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<RollingVwap, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit RollingVwap(uint64_t n) : weighted_(n), volume_(n) {}

  WindowSum weighted_;  // typical price · volume
  WindowSum volume_;    // exactly 0 while the window holds no volume
};

}  // namespace ostrel
