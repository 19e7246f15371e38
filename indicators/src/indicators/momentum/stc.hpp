#pragma once
// Stc: Schaff-style trend cycle, a doubly applied stochastic of the MACD line
// over `cycle` bars, each pass smoothed by the factor f.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "kernels/window_extremes.hpp"
#include "result.hpp"

namespace ostrel {

class Stc final : public CloseIndicator<Stc> {
 public:
  static constexpr std::array<std::string_view, 4> kParamNames = {"fast", "slow", "cycle",
                                                                  "factor"};
  static constexpr std::string_view kSummary =
      "Trend cycle: two smoothed stochastic passes over the Ema(fast) - Ema(slow) line";
  static constexpr std::string_view kWarmup = "slow + 2 * cycle - 2";

  // #0 fast, #1 slow, #2 cycle length: positive integers, fast < slow;
  // #3 factor: real in (0, 1].
  static Result<Stc, IndicatorError> create(uint64_t fast, uint64_t slow, uint64_t cycle,
                                            double factor);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  // One stochastic pass: the position of x in the window, smoothed.
  struct Pass {
    explicit Pass(uint64_t c) : highest(c), lowest(c) {}
    std::optional<double> push(double x, double factor);
    MonotonicMax highest;
    MonotonicMin lowest;
    double value = 0.0;
    bool has_value = false;
  };

  Stc(uint64_t fast, uint64_t slow, uint64_t cycle, double factor)
      : warmup_(slow + 2 * cycle - 2), factor_(factor), fast_(fast), slow_(slow), first_(cycle),
        second_(cycle) {}

  uint64_t warmup_;
  double factor_;
  EmaSmoother fast_;
  EmaSmoother slow_;
  Pass first_;
  Pass second_;
};

}  // namespace ostrel
