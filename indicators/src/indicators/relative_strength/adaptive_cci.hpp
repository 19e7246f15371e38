#pragma once
// AdaptiveCci: a channel index around an adaptive centre line that moves at
// a speed set by the efficiency ratio of the window's typical prices.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class AdaptiveCci final : public CandleIndicator<AdaptiveCci> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Channel index around an efficiency-ratio adaptive centre line of the typical price";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer, at least 2.
  static Result<AdaptiveCci, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit AdaptiveCci(uint64_t n) : window_(n) {}

  ValueWindow<double> window_;  // the last n typical prices
  double centre_ = 0.0;
  bool has_centre_ = false;
};

}  // namespace ostrel
