#pragma once
// KasePermissionStochastic: the raw stochastic of the n-bar range, smoothed
// by one Ema (fast) and by a second Ema of that (slow).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class KasePermissionStochastic final : public CandleIndicator<KasePermissionStochastic> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "smoothing"};
  static constexpr std::string_view kSummary =
      "Raw n-bar stochastic smoothed by an Ema (fast) and by an Ema of that (slow)";
  static constexpr std::string_view kWarmup = "n + 2 * smoothing - 2";
  static constexpr std::array<std::string_view, 2> kOutputs = {"fast", "slow"};

  // #0 window n, #1 smoothing s: positive integers.
  static Result<KasePermissionStochastic, IndicatorError> create(uint64_t n, uint64_t s);

  // fast, once slow has a value.
  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  KasePermissionStochastic(uint64_t n, uint64_t s)
      : warmup_(n + 2 * s - 2), range_(n), fast_(s), slow_(s) {}

  uint64_t warmup_;
  WindowRange range_;  // highs and lows of the last n candles
  EmaSmoother fast_;
  EmaSmoother slow_;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
