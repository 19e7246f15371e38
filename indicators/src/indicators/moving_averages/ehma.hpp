/*
 * Declares the exponential Hull average. It reuses HullLengths from the Hull average, so its half,
 * full and smoothing Ema lengths follow the same rounding rules. The three EmaSmoother stages are
 * built from those lengths, and lengths_ is kept alongside them.
 */
#pragma once
// Ehma: exponential Hull moving average, an Ema(√n) of 2·Ema(n/2) − Ema(n).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/moving_averages/hma.hpp"
#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class Ehma final : public CloseIndicator<Ehma> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Exponential Hull average: Ema(round(sqrt(n))) of 2 * Ema(n / 2) - Ema(n)";
  // This formula equals HullLengths::warmup(), full + smooth − 1; for n = 16 it gives 16 + 4 − 1 =
  // 19.
  static constexpr std::string_view kWarmup = "n + round(sqrt(n)) - 1";

  // #0 n: positive integer.
  static Result<Ehma, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Ehma(HullLengths lengths)
      : lengths_(lengths), half_(lengths.half), full_(lengths.full), smooth_(lengths.smooth) {}

  HullLengths lengths_;
  EmaSmoother half_;
  EmaSmoother full_;
  EmaSmoother smooth_;  // of 2·half − full
};

}  // namespace ostrel
