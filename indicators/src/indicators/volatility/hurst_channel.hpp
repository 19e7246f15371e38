/*
 * Declares a candle-fed channel indicator that combines running maximum and minimum trackers with
 * a windowed close sum, all sized n. The results fill a three-slot output holder keyed by
 * kOutputs.
 */
#pragma once
// HurstChannel: the mean close with bands a multiple of the window's
// high-low span away.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class HurstChannel final : public CandleIndicator<HurstChannel> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "multiplier"};
  static constexpr std::string_view kSummary =
      "Sma of the close with bands k times the n-bar high-low span above and below";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 3> kOutputs = {"upper", "middle", "lower"};

  // #0 n: positive integer; #1 multiplier k: real > 0.
  static Result<HurstChannel, IndicatorError> create(uint64_t n, double multiplier);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // Private, so every instance passes create's checks on n and the multiplier.
  HurstChannel(uint64_t n, double multiplier)
      : highest_(n), lowest_(n), closes_(n), k_(multiplier) {}

  MonotonicMax highest_;
  MonotonicMin lowest_;
  // Its window capacity is also reported as the warm-up.
  WindowSum closes_;
  double k_;
  // Push fills it as upper, middle and lower, matching kOutputs.
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
