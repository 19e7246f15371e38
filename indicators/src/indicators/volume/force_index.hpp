/*
 * Declares the force index. create validates n, which sizes the exponential smoother, and push
 * carries the previous close from bar to bar in previous_close_ and has_previous_.
 */
#pragma once
// ForceIndex: the exponential average of volume times the close's change.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "records.hpp"
#include "result.hpp"

namespace ostrel {

class ForceIndex final : public VolumeCandleIndicator<ForceIndex> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Force index: Ema(n) of volume times the change of the close";
  // One bar more than n, because the first bar only stores its close.
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<ForceIndex, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit ForceIndex(uint64_t n) : n_(n), ema_(n) {}

  uint64_t n_;
  EmaSmoother ema_;
  double previous_close_ = 0.0;
  // False until the first candle; until then previous_close_ holds no real close.
  bool has_previous_ = false;
};

}  // namespace ostrel
