/*
 * Declares MinusDi, a candle indicator with a single window length n. The private constructor
 * gives each instance its own DirectionalSums and keeps n so that warmup_period can report n + 1.
 * Only create can build one, and it checks n first.
 */
#pragma once
// MinusDi: the minus directional indicator, 100·M/T over Wilder's running sums.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/trend/directional_movement.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class MinusDi final : public CandleIndicator<MinusDi> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Minus directional indicator: minus movement over true range as Wilder sums, in percent";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<MinusDi, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit MinusDi(uint64_t n) : sums_(n), n_(n) {}

  DirectionalSums sums_;
  uint64_t n_;
};

}  // namespace ostrel
