/*
 * Declares a candle indicator that sets the rolling volatility of log returns over w bars against
 * the minimum, median, maximum and percentile of its last L values. Its state is a log-return
 * stage, a moment window of w values and a sorted window of L values. Five named components carry
 * the outputs.
 */
#pragma once
// VolatilityCone: the current rolling volatility against the distribution of
// its last L values.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/volatility/log_return.hpp"
#include "indicators/volatility/volatility_moments.hpp"
#include "input_class.hpp"
#include "kernels/sorted_window.hpp"
#include "result.hpp"

namespace ostrel {

class VolatilityCone final : public CandleIndicator<VolatilityCone> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"window", "lookback"};
  static constexpr std::string_view kSummary =
      "Rolling volatility of log returns with its minimum, median, maximum and percentile";
  static constexpr std::string_view kWarmup = "window + lookback";
  static constexpr std::array<std::string_view, 5> kOutputs = {"current", "min", "median", "max",
                                                               "percentile"};

  // #0 window w, #1 lookback L: positive integers, both at least 2.
  static Result<VolatilityCone, IndicatorError> create(uint64_t window, uint64_t lookback);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // Private, so instances come from create, which checks w and L. warmup_ is w + L, matching
  // kWarmup, and the two windows are sized w and L.
  VolatilityCone(uint64_t window, uint64_t lookback)
      : warmup_(window + lookback), moments_(window), history_(lookback) {}

  uint64_t warmup_;
  LogReturnStage returns_;
  VolatilityMoments moments_;
  SortedWindow history_;  // the last L volatilities
  std::optional<double> value_;
  Components<5> components_{kOutputs};
};

}  // namespace ostrel
