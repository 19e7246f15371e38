#pragma once
// WaveTrend: the typical price's distance from its Ema in units of its mean
// absolute deviation, smoothed (wt1) and averaged again (wt2).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class WaveTrend final : public CandleIndicator<WaveTrend> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"channel", "average", "signal"};
  static constexpr std::string_view kSummary =
      "Wave trend: smoothed channel index of the typical price (wt1) and its Sma (wt2)";
  static constexpr std::string_view kWarmup = "2 * channel + average + signal - 3";
  static constexpr std::array<std::string_view, 2> kOutputs = {"wt1", "wt2"};

  // #0 channel length c, #1 average length a, #2 signal length s: positive
  // integers.
  static Result<WaveTrend, IndicatorError> create(uint64_t c, uint64_t a, uint64_t s);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  WaveTrend(uint64_t c, uint64_t a, uint64_t s)
      : warmup_(2 * c + a + s - 3), esa_(c), deviation_(c), wt1_(a), wt2_(s) {}

  uint64_t warmup_;
  EmaSmoother esa_;
  EmaSmoother deviation_;
  EmaSmoother wt1_;
  WindowSum wt2_;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
