#pragma once
// ProjectionOscillator: the close's position, in percent, between the lowest
// low and the highest high of the last n bars, each projected to the newest
// bar along its least-squares slope.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/momentum/index_sums.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class ProjectionOscillator final : public CandleIndicator<ProjectionOscillator> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Projection oscillator: close within the slope-projected n-bar high-low band, 0 to 100";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<ProjectionOscillator, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit ProjectionOscillator(uint64_t n) : highs_(n), lows_(n), index_(n) {}

  // The least-squares slope of the window against its positions; 0 for a
  // single value.
  double slope(const ValueWindow<double>& w) const;

  ValueWindow<double> highs_;
  ValueWindow<double> lows_;
  IndexSums index_;
};

}  // namespace ostrel
