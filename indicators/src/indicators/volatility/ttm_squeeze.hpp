#pragma once
// TtmSqueeze: whether the Bollinger bands sit inside the Keltner bands, and a
// regression momentum of the close about the channel midline.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "kernels/true_range.hpp"
#include "kernels/window_extremes.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class TtmSqueeze final : public CandleIndicator<TtmSqueeze> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"n", "bollinger", "keltner"};
  static constexpr std::string_view kSummary =
      "Squeeze flag (Bollinger bands inside Keltner bands) and a regression momentum of the close";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 2> kOutputs = {"squeeze", "momentum"};

  // #0 n: positive integer, at least 2; #1 Bollinger factor, #2 Keltner
  // factor: reals > 0.
  static Result<TtmSqueeze, IndicatorError> create(uint64_t n, double bollinger, double keltner);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  TtmSqueeze(uint64_t n, double bollinger, double keltner);

  MomentWindow moments_;  // also holds the last n closes
  WindowSum closes_;
  MonotonicMax highest_;
  MonotonicMin lowest_;
  AtrStage atr_;
  double bollinger_;
  double keltner_;
  double n_;
  double sum_i_;        // Σi over 0..n − 1
  double denominator_;  // n·Σi² − (Σi)²
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
