/*
 * Declares the close-fed two-pole smoother, a thin wrapper over one smoothing stage, built only
 * through create.
 */
#pragma once
// SuperSmoother: the two-pole smoothing filter of the close.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/super_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class SuperSmoother final : public CloseIndicator<SuperSmoother> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Two-pole smoothing filter of the close; the first two closes pass through";
  static constexpr std::string_view kWarmup = "1";

  // #0 n: positive integer.
  static Result<SuperSmoother, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  // Private, so every instance comes through create, which has already rejected an invalid n.
  explicit SuperSmoother(uint64_t n);

  // All filter state lives here, and each push advances it once.
  SuperSmootherStage smoother_;
};

}  // namespace ostrel
