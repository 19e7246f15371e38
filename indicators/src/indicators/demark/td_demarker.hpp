#pragma once
// TdDeMarker: the mean upward extension of the highs over the sum of the mean
// upward and downward extensions of the highs and lows, over n bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class TdDeMarker final : public CandleIndicator<TdDeMarker> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Share of the upward high extensions in all high and low extensions over n bars";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<TdDeMarker, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit TdDeMarker(uint64_t n)
      : n_(static_cast<double>(n)), ups_(static_cast<size_t>(n)), downs_(static_cast<size_t>(n)) {}

  double n_;
  ValueWindow<double> ups_;
  ValueWindow<double> downs_;
  bool has_previous_ = false;
  double previous_high_ = 0.0;
  double previous_low_ = 0.0;
};

}  // namespace ostrel
