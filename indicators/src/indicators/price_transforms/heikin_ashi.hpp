/*
 * Declares a parameterless candle indicator that turns each input bar into a Heikin-Ashi candle.
 * HeikinAshiCandles carries the state between bars, and Components<4> holds the latest open, high,
 * low and close in kOutputs order. Those four values are available through outputs().
 */
#pragma once
// HeikinAshi: the Heikin-Ashi candle of each bar; returns its open.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/price_transforms/heikin_ashi_candles.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class HeikinAshi final : public CandleIndicator<HeikinAshi> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Heikin-Ashi candle: open, high, low and close of the averaged bar";
  static constexpr std::string_view kWarmup = "1";
  static constexpr std::array<std::string_view, 4> kOutputs = {"open", "high", "low", "close"};

  // No parameters.
  static Result<HeikinAshi, IndicatorError> create();

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // Private: instances are obtained only through create.
  HeikinAshi() = default;

  // Holds the running Heikin-Ashi state, so the candles must be pushed in bar order.
  HeikinAshiCandles candles_;
  Components<4> components_{kOutputs};
};

}  // namespace ostrel
