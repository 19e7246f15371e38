#pragma once
// Vzo: volume zone oscillator, the exponential average of volume signed by
// the close's direction as a percentage of the exponential average of volume.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class Vzo final : public VolumeCandleIndicator<Vzo> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Volume zone oscillator: 100 · Ema(n) of direction-signed volume over Ema(n) of volume";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<Vzo, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit Vzo(uint64_t n) : n_(n), signed_(n), volume_(n) {}

  uint64_t n_;
  EmaSmoother signed_;
  EmaSmoother volume_;
  double previous_close_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
