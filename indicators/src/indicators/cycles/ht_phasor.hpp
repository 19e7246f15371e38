/*
 * Declares a parameterless close indicator with two outputs, named in kOutputs as in-phase then
 * quadrature. push stores both values in components_, and outputs() exposes them as a span.
 */
#pragma once
// HtPhasor: the in-phase and quadrature parts of the detrended close from the
// Hilbert transform.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/hilbert_cycle.hpp"
#include "result.hpp"

namespace ostrel {

class HtPhasor final : public CloseIndicator<HtPhasor> {
 public:
  static constexpr std::array<std::string_view, 0> kParamNames = {};
  static constexpr std::string_view kSummary =
      "In-phase and quadrature parts of the detrended close by the Hilbert transform";
  static constexpr std::string_view kWarmup = "22";
  static constexpr std::array<std::string_view, 2> kOutputs = {"inphase", "quadrature"};

  static Result<HtPhasor, IndicatorError> create() { return HtPhasor(); }

  std::optional<double> push(double close);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  HtPhasor() = default;

  HilbertCycle cycle_;
  // Built from kOutputs, so the names and the count of 2 must stay in step with that array.
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
