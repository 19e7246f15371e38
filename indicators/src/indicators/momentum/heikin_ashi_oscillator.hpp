/*
 * Declares the Heikin-Ashi oscillator: push runs each candle through bars_ and then the Ema, and
 * create checks n before the private constructor sizes the Ema.
 */
#pragma once
// HeikinAshiOscillator: Ema(n) of the Heikin-Ashi body (close − open).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "kernels/heikin_ashi.hpp"
#include "result.hpp"

namespace ostrel {

class HeikinAshiOscillator final : public CandleIndicator<HeikinAshiOscillator> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Ema(n) of the Heikin-Ashi body, Heikin-Ashi close minus Heikin-Ashi open";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<HeikinAshiOscillator, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit HeikinAshiOscillator(uint64_t n) : n_(n), ema_(n) {}

  // Kept only for warmup_period.
  uint64_t n_;
  // Held as a member, so whatever state it keeps carries from candle to candle. It is pushed on
  // every candle, before the finiteness check.
  HeikinAshiSteps bars_;
  EmaSmoother ema_;
};

}  // namespace ostrel
