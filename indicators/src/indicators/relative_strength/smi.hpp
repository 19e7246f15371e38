#pragma once
// Smi: stochastic momentum index, the close's distance from the middle of the
// q-bar range, doubly Ema-smoothed, over the doubly smoothed half range.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class Smi final : public CandleIndicator<Smi> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"q", "r", "s"};
  static constexpr std::string_view kSummary =
      "Stochastic momentum index: double-Ema distance from the q-bar range's middle over half range";
  static constexpr std::string_view kWarmup = "q + r + s - 2";

  // #0 window q, #1 first smoothing r, #2 second smoothing s: positive
  // integers.
  static Result<Smi, IndicatorError> create(uint64_t q, uint64_t r, uint64_t s);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  Smi(uint64_t q, uint64_t r, uint64_t s)
      : warmup_(q + r + s - 2), range_(q), diff_first_(r), diff_second_(s), range_first_(r),
        range_second_(s) {}

  uint64_t warmup_;
  WindowRange range_;  // highs and lows of the last q candles
  EmaSmoother diff_first_;
  EmaSmoother diff_second_;
  EmaSmoother range_first_;
  EmaSmoother range_second_;
  double value_ = 0.0;
  bool has_value_ = false;
};

}  // namespace ostrel
