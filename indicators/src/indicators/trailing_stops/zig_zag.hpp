#pragma once
// ZigZag: swing points confirmed once price retraces a fraction of the
// running extreme; a value only on the confirming candles.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class ZigZag final : public CandleIndicator<ZigZag> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"threshold"};
  static constexpr std::string_view kSummary =
      "Swing highs and lows confirmed by a retracement of a fraction; a value on confirming bars";
  static constexpr std::string_view kWarmup = "2";
  static constexpr std::array<std::string_view, 2> kOutputs = {"swing", "direction"};

  // #0 threshold: real in (0, 1).
  static Result<ZigZag, IndicatorError> create(double threshold);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit ZigZag(double threshold) : t_(threshold) {}

  double t_;
  double direction_ = 0.0;  // 0 before the first candle
  double extreme_ = 0.0;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
