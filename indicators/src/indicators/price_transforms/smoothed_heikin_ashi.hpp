/*
 * Declares an indicator that builds Heikin-Ashi candles from Ema(n)-smoothed prices. Four
 * EmaSmoother members, one per price, feed a HeikinAshiCandles builder, and a Components<4> holds
 * its result.
 */
#pragma once
// SmoothedHeikinAshi: the Heikin-Ashi candle of the Ema(n)-smoothed open,
// high, low and close; returns its open.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/price_transforms/heikin_ashi_candles.hpp"
#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class SmoothedHeikinAshi final : public CandleIndicator<SmoothedHeikinAshi> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Heikin-Ashi candle of the Ema(n)-smoothed open, high, low and close";
  static constexpr std::string_view kWarmup = "n";
  // components_ is built from this list, so these are the names of the four published values.
  static constexpr std::array<std::string_view, 4> kOutputs = {"open", "high", "low", "close"};

  // #0 n: positive integer.
  static Result<SmoothedHeikinAshi, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // All four smoothers share length n, so they leave warmup on the same candle.
  explicit SmoothedHeikinAshi(uint64_t n) : n_(n), open_(n), high_(n), low_(n), close_(n) {}

  uint64_t n_;
  EmaSmoother open_;
  EmaSmoother high_;
  EmaSmoother low_;
  EmaSmoother close_;
  HeikinAshiCandles candles_;
  Components<4> components_{kOutputs};
};

}  // namespace ostrel
