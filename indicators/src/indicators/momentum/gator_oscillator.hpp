/*
 * Declares the Gator oscillator. create validates all three lengths, and the constructor sizes one
 * Wilder smoother per Alligator line. push combines the smoothers into upper and lower components,
 * which are read through outputs().
 */
#pragma once
// GatorOscillator: the spreads between the Alligator's jaw and teeth (upper)
// and teeth and lips (lower, negated).

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/wilder_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class GatorOscillator final : public CandleIndicator<GatorOscillator> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"jaw", "teeth", "lips"};
  static constexpr std::string_view kSummary =
      "Gator oscillator: |jaw - teeth| above and -|teeth - lips| below the zero line";
  static constexpr std::string_view kWarmup = "max(jaw, teeth, lips)";
  static constexpr std::array<std::string_view, 2> kOutputs = {"upper", "lower"};

  // #0 jaw, #1 teeth, #2 lips lengths: positive integers.
  static Result<GatorOscillator, IndicatorError> create(uint64_t jaw, uint64_t teeth, uint64_t lips);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // Warmup is the longest length: jaw 13, teeth 8 and lips 5 give 13. Declaration order
  // initialises warmup_ first.
  GatorOscillator(uint64_t jaw, uint64_t teeth, uint64_t lips)
      : warmup_(std::max({jaw, teeth, lips})), jaw_(jaw), teeth_(teeth), lips_(lips) {}

  uint64_t warmup_;
  // Each candle gives all three smoothers the same midpoint.
  WilderSmoother jaw_;
  WilderSmoother teeth_;
  WilderSmoother lips_;
  // Stores upper and lower under the kOutputs names.
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
