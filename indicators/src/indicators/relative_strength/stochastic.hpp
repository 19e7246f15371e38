#pragma once
// Stochastic: where the close lies in the range of the last k bars (%K), and
// the Sma of %K over d bars (%D).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/window_extremes.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class Stochastic final : public CandleIndicator<Stochastic> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"k", "d"};
  static constexpr std::string_view kSummary =
      "Stochastic oscillator: close within the k-bar high-low range, and its d-bar Sma";
  static constexpr std::string_view kWarmup = "k + d - 1";
  static constexpr std::array<std::string_view, 2> kOutputs = {"k", "d"};

  // #0 %K length k, #1 %D length d: positive integers.
  static Result<Stochastic, IndicatorError> create(uint64_t k, uint64_t d);

  // %K from the k-th candle on; the components once %D exists too.
  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  Stochastic(uint64_t k, uint64_t d) : warmup_(k + d - 1), range_(k), d_(d) {}

  uint64_t warmup_;
  WindowRange range_;  // highs and lows of the last k candles
  WindowSum d_;           // the last d %K values
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
