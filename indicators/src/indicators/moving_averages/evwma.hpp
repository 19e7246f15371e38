#pragma once
// Evwma: elastic volume-weighted moving average; each bar moves the average
// toward its close by the bar's share of the window's volume.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class Evwma final : public VolumeCandleIndicator<Evwma> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Elastic volume-weighted average: each bar moves it by its share of the window's volume";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<Evwma, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit Evwma(uint64_t n) : volume_(n) {}

  WindowSum volume_;  // the last n volumes
  double value_ = 0.0;
  bool has_value_ = false;
};

}  // namespace ostrel
