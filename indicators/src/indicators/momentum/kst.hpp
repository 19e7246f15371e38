/*
 * Declares the know-sure-thing indicator. The nine lengths pass through create into the private
 * constructor, which builds four rate-of-change stages, their Smas and a signal Sma. outputs()
 * exposes the kst and signal pair.
 */
#pragma once
// Kst: know-sure-thing, a weighted sum of four smoothed rates of change, with
// an Sma signal line.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/momentum/roc_stage.hpp"
#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class Kst final : public CloseIndicator<Kst> {
 public:
  static constexpr std::array<std::string_view, 9> kParamNames = {
      "roc1", "roc2", "roc3", "roc4", "sma1", "sma2", "sma3", "sma4", "signal"};
  static constexpr std::string_view kSummary =
      "Know sure thing: four Sma-smoothed rates of change weighted 1 to 4, with an Sma signal";
  static constexpr std::string_view kWarmup =
      "max(roc1 + sma1, roc2 + sma2, roc3 + sma3, roc4 + sma4) + signal - 1";
  static constexpr std::array<std::string_view, 2> kOutputs = {"kst", "signal"};

  // #0 to #3 rate-of-change lengths, #4 to #7 their Sma lengths, #8 signal
  // length: positive integers.
  static Result<Kst, IndicatorError> create(uint64_t r1, uint64_t r2, uint64_t r3, uint64_t r4,
                                            uint64_t s1, uint64_t s2, uint64_t s3, uint64_t s4,
                                            uint64_t signal);

  std::optional<double> push(double close);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // p holds the create arguments in order: four rate lengths, then four Sma lengths, then signal.
  Kst(const std::array<uint64_t, 9>& p);

  // Computed once in the constructor from all nine lengths.
  uint64_t warmup_;
  // Stage i feeds smas_[i].
  std::array<RocStage, 4> rocs_;
  std::array<WindowSum, 4> smas_;
  // Averages the most recent kst values over the signal length.
  WindowSum signal_;
  // Holds kst and signal under the kOutputs names.
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
