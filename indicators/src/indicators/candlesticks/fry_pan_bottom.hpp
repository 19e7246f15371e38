#pragma once
// FryPanBottom: over the last n closes, a rounded bottom: the lowest close first
// reached in the middle half of the window and the current close above both it
// and the window's oldest close.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "indicators/candlesticks/first_extreme_window.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class FryPanBottom final : public CandleIndicator<FryPanBottom> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"period"};
  static constexpr std::string_view kSummary =
      "Frying pan bottom: the lowest of n closes reached mid-window, then a close above it";
  static constexpr std::string_view kWarmup = "period";

  // #0 period n: positive integer, at least 5.
  static Result<FryPanBottom, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit FryPanBottom(uint64_t n) : n_(n), window_(n) {}

  uint64_t n_;
  FirstExtremeWindow<std::less<double>> window_;
};

}  // namespace ostrel
