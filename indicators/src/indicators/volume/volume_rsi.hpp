#pragma once
// VolumeRsi: the relative strength of volume changes, rises against falls,
// each smoothed the Wilder way; 0 to 100.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/wilder_smoother.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class VolumeRsi final : public VolumeCandleIndicator<VolumeRsi> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Relative strength of bar-to-bar volume changes, Wilder-smoothed over n, 0 to 100";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<VolumeRsi, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit VolumeRsi(uint64_t n) : n_(n), up_(n), down_(n) {}

  uint64_t n_;
  WilderSmoother up_;
  WilderSmoother down_;
  double previous_volume_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
