#pragma once
// Tsv: time-segmented volume, the sum over the last n bars of volume times
// the close's change.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class Tsv final : public VolumeCandleIndicator<Tsv> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Time-segmented volume: sum of volume times the close's change over the last n bars";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<Tsv, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit Tsv(uint64_t n) : window_(n) {}

  // The last n values with their running sum: the new value added, the
  // leaving one subtracted.
  ValueWindow<double> window_;
  double sum_ = 0.0;
  double previous_close_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
