#pragma once
// WavePm: the squared n-bar change of the close against its Ema-estimated
// variance, mapped to [0, 1) and smoothed by an Ema(m).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class WavePm final : public CloseIndicator<WavePm> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "m"};
  static constexpr std::string_view kSummary =
      "Wave PM: 1 - exp(-q / 2v) of the squared n-bar change q and its Ema v, Ema(m) smoothed";
  static constexpr std::string_view kWarmup = "2 * n + m - 1";

  // #0 n, #1 m: positive integers.
  static Result<WavePm, IndicatorError> create(uint64_t n, uint64_t m);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  WavePm(uint64_t n, uint64_t m) : warmup_(2 * n + m - 1), closes_(n + 1), variance_(n), power_(m) {}

  uint64_t warmup_;
  ValueWindow<double> closes_;  // the last n + 1 closes
  EmaSmoother variance_;
  EmaSmoother power_;
};

}  // namespace ostrel
