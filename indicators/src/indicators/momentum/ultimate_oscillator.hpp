#pragma once
// UltimateOscillator: buying pressure over true range on three horizons,
// weighted 4, 2 and 1 in parameter order, scaled to 0..100.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class UltimateOscillator final : public CandleIndicator<UltimateOscillator> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"first", "second", "third"};
  static constexpr std::string_view kSummary =
      "Ultimate oscillator: buying pressure over true range on three horizons, weights 4, 2, 1";
  static constexpr std::string_view kWarmup = "max(first, second, third) + 1";
  static constexpr double kRange[2] = {0.0, 100.0};  // of the value

  // #0, #1, #2 lengths (weighing 4, 2 and 1): positive integers.
  static Result<UltimateOscillator, IndicatorError> create(uint64_t a, uint64_t b, uint64_t c);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  struct Pair {
    double bp;
    double tr;
  };
  // Running sums of one horizon, each with a count of its non-zero entries so
  // that a window without any sums to exactly 0.
  struct Horizon {
    uint64_t length;
    double bp = 0.0;
    double tr = 0.0;
    uint64_t bp_nonzero = 0;
    uint64_t tr_nonzero = 0;
    void add(const Pair& p);
    void remove(const Pair& p);
    double ratio(double flat) const;  // Σbp/Σtr, or flat when Σtr = 0
  };

  UltimateOscillator(uint64_t a, uint64_t b, uint64_t c, uint64_t longest)
      : longest_(longest), pairs_(longest + 1), horizons_{Horizon{a}, Horizon{b}, Horizon{c}} {}

  uint64_t longest_;
  ValueWindow<Pair> pairs_;  // the last longest + 1 pairs
  std::array<Horizon, 3> horizons_;
  uint64_t stored_ = 0;      // pairs pushed so far
  double previous_close_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
