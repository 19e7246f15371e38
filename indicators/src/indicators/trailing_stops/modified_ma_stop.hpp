#pragma once
// ModifiedMaStop: a Wilder average of the close used as a stop that only
// tightens while the trend holds and restarts at the average when the close
// crosses it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/wilder_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class ModifiedMaStop final : public CandleIndicator<ModifiedMaStop> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Wilder average of the close as a stop that only tightens until the close crosses it";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 2> kOutputs = {"value", "direction"};

  // #0 n: positive integer.
  static Result<ModifiedMaStop, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit ModifiedMaStop(uint64_t n) : n_(n), average_(n) {}

  uint64_t n_;
  WilderSmoother average_;
  double stop_ = 0.0;
  double direction_ = 0.0;  // 0 until the first value
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
