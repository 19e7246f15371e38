#pragma once
// Rwi: the random walk index, the largest move from an older bar's low to the
// newest high (high) and from an older high to the newest low (low), each in
// units of the move a random walk would make over that span.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class Rwi final : public CandleIndicator<Rwi> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Random walk index: largest moves over n bars against sqrt(k) times the mean true range";
  static constexpr std::string_view kWarmup = "n";
  static constexpr std::array<std::string_view, 2> kOutputs = {"high", "low"};

  // #0 n: positive integer, at least 2.
  static Result<Rwi, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  struct Extremes {
    double high;
    double low;
  };

  explicit Rwi(uint64_t n) : candles_(n), ranges_(n - 1) {}

  ValueWindow<Extremes> candles_;  // highs and lows of the last n candles
  ValueWindow<double> ranges_;     // the last n − 1 true ranges
  double previous_close_ = 0.0;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
