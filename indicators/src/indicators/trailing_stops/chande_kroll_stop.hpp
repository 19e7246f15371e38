#pragma once
// ChandeKrollStop: first stops an ATR multiple inside the p-candle extremes,
// then the most protective of the last q first stops on each side.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/true_range.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class ChandeKrollStop final : public CandleIndicator<ChandeKrollStop> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"p", "multiplier", "q"};
  static constexpr std::string_view kSummary =
      "Lowest of q first low stops and highest of q first high stops, each ATR-offset extremes";
  static constexpr std::string_view kWarmup = "p + q - 1";
  static constexpr std::array<std::string_view, 2> kOutputs = {"stop_long", "stop_short"};

  // #0 ATR length p: positive integer; #1 multiplier: real > 0; #2 stop
  // length q: positive integer.
  static Result<ChandeKrollStop, IndicatorError> create(uint64_t p, double multiplier, uint64_t q);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  ChandeKrollStop(uint64_t p, double multiplier, uint64_t q)
      : atr_(p),
        highs_(static_cast<size_t>(p)),
        lows_(static_cast<size_t>(p)),
        high_stops_(static_cast<size_t>(q)),
        low_stops_(static_cast<size_t>(q)),
        k_(multiplier),
        warmup_(p + q - 1) {}

  AtrStage atr_;
  MonotonicMax highs_;
  MonotonicMin lows_;
  MonotonicMax high_stops_;  // the first high stops
  MonotonicMin low_stops_;   // the first low stops
  double k_;
  uint64_t warmup_;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
