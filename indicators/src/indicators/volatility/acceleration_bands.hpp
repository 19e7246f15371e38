#pragma once
// AccelerationBands: averages of the high and low widened by the bar's
// relative range, around the average close.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class AccelerationBands final : public CandleIndicator<AccelerationBands> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "width"};
  static constexpr std::string_view kSummary =
      "Sma of highs and lows widened by the relative range, around the Sma of the close";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 3> kOutputs = {"upper", "middle", "lower"};

  // #0 n: positive integer; #1 width factor: real.
  static Result<AccelerationBands, IndicatorError> create(uint64_t n, double width);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  AccelerationBands(uint64_t n, double width) : upper_(n), middle_(n), lower_(n), f_(width) {}

  WindowSum upper_;
  WindowSum middle_;
  WindowSum lower_;
  double f_;
  Components<3> components_{kOutputs};
};

}  // namespace ostrel
