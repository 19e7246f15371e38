#pragma once
// TdPressure: the mean of volume times the close's move from the open as a
// share of the bar's range, per 100 of mean volume, over n bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class TdPressure final : public VolumeCandleIndicator<TdPressure> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Buying and selling pressure: range-weighted volume over mean volume, in percent";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<TdPressure, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit TdPressure(uint64_t n)
      : n_(static_cast<double>(n)),
        pressures_(static_cast<size_t>(n)),
        volumes_(static_cast<size_t>(n)) {}

  double n_;
  ValueWindow<double> pressures_;
  ValueWindow<double> volumes_;
};

}  // namespace ostrel
