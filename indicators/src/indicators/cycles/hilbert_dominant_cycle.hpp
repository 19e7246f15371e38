/*
 * Declares a parameterless close indicator that holds only a HilbertCycle. kWarmup matches the 50
 * that warmup_period returns.
 */
#pragma once
// HilbertDominantCycle: the smoothed dominant cycle period of the close
// measured by the Hilbert transform.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/hilbert_cycle.hpp"
#include "result.hpp"

namespace ostrel {

class HilbertDominantCycle final : public CloseIndicator<HilbertDominantCycle> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "Dominant cycle period of the close by the Hilbert transform, smoothed";
  static constexpr std::string_view kWarmup = "50";

  // No parameter to check, so creation always succeeds.
  static Result<HilbertDominantCycle, IndicatorError> create() { return HilbertDominantCycle(); }

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  HilbertDominantCycle() = default;

  // The only state; push reads its smooth period.
  HilbertCycle cycle_;
};

}  // namespace ostrel
