/*
 * Declares the Elder ray indicator. create checks n, the Ema of the close advances on every push,
 * and outputs() exposes the two components stored by the last complete bar.
 */
#pragma once
// ElderRay: bull power (high − Ema(n) of the close) and bear power
// (low − Ema(n)).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class ElderRay final : public CandleIndicator<ElderRay> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Elder ray: high and low measured from the Ema(n) of the close";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 2> kOutputs = {"bull_power", "bear_power"};

  // #0 n: positive integer.
  static Result<ElderRay, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // Private, so instances come from create after n passes the window-length check.
  explicit ElderRay(uint64_t n) : n_(n), ema_(n) {}

  // Kept only so warmup_period can report n.
  uint64_t n_;
  EmaSmoother ema_;
  // Holds the last bull and bear power under the kOutputs names.
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
