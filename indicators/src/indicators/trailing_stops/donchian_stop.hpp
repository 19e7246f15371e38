#pragma once
// DonchianStop: the lowest low of the last n candles as the long stop and
// their highest high as the short stop.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class DonchianStop final : public CandleIndicator<DonchianStop> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Channel stops: the lowest low (long) and the highest high (short) of the last n candles";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 2> kOutputs = {"stop_long", "stop_short"};

  // #0 n: positive integer.
  static Result<DonchianStop, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  explicit DonchianStop(uint64_t n)
      : n_(n), lows_(static_cast<size_t>(n)), highs_(static_cast<size_t>(n)) {}

  uint64_t n_;
  MonotonicMin lows_;
  MonotonicMax highs_;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
