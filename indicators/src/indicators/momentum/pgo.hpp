#pragma once
// Pgo: pretty good oscillator, the close's distance from its Sma(n) in units
// of the Ema(n) of the true range.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class Pgo final : public CandleIndicator<Pgo> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Pretty good oscillator: (close - Sma(n)) over the Ema(n) of the true range";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<Pgo, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  explicit Pgo(uint64_t n) : sma_(n), range_(n) {}

  WindowSum sma_;
  EmaSmoother range_;
  double previous_close_ = 0.0;
  bool has_previous_ = false;
  std::optional<double> last_;
};

}  // namespace ostrel
