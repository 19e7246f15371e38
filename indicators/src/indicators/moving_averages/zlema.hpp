#pragma once
// Zlema: zero-lag exponential moving average, an Ema(n) of the close pushed
// ahead by its change over (n − 1)/2 bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class Zlema final : public CloseIndicator<Zlema> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Zero-lag Ema(n) of the close plus its momentum over (n - 1) / 2 bars";
  static constexpr std::string_view kWarmup = "n + (n - 1) / 2";

  // #0 n: positive integer.
  static Result<Zlema, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Zlema(uint64_t n) : n_(n), recent_((n - 1) / 2 + 1), ema_(n) {}

  uint64_t n_;
  ValueWindow<double> recent_;  // the last L + 1 closes, L = (n − 1)/2
  EmaSmoother ema_;
};

}  // namespace ostrel
