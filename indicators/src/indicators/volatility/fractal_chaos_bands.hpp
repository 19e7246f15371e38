/*
 * Declares a candle-fed band indicator whose state is a pivot window, the last high and low it
 * found, and a two-slot output holder in kOutputs order. Its warm-up span is fixed at
 * construction.
 */
#pragma once
// FractalChaosBands: the latest fractal high and fractal low, held as bands.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "input_class.hpp"
#include "kernels/pivot_window.hpp"
#include "result.hpp"

namespace ostrel {

class FractalChaosBands final : public CandleIndicator<FractalChaosBands> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Latest fractal high and low: strict extremes with n bars on each side";
  static constexpr std::string_view kWarmup = "2 * n + 1";
  static constexpr std::array<std::string_view, 2> kOutputs = {"upper", "lower"};

  // #0 n: positive integer.
  static Result<FractalChaosBands, IndicatorError> create(uint64_t n);

  std::optional<double> push(const Candle& candle);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  // The warm-up is the pivot window's span for n, stored so warmup_period need not recompute it.
  explicit FractalChaosBands(uint64_t n) : warmup_(PivotWindow::span(n)), pivots_(n) {}

  uint64_t warmup_;
  PivotWindow pivots_;
  // Empty until the first fractal high is seen; push reports nothing until both extremes are set.
  std::optional<double> high_;
  std::optional<double> low_;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
