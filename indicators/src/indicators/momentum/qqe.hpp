#pragma once
// Qqe: an Ema-smoothed Rsi with a trailing line that follows it at a distance
// of k times the doubly smoothed absolute change of the smoothed Rsi.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "components.hpp"
#include "indicators/relative_strength/rsi_core.hpp"
#include "input_class.hpp"
#include "kernels/ema_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class Qqe final : public CloseIndicator<Qqe> {
 public:
  static constexpr std::array<std::string_view, 3> kParamNames = {"rsi", "smoothing", "factor"};
  static constexpr std::string_view kSummary =
      "Smoothed Rsi with a trailing line set off by factor times its smoothed bar-to-bar change";
  static constexpr std::string_view kWarmup = "5 * rsi + smoothing - 3";
  static constexpr std::array<std::string_view, 2> kOutputs = {"rsi_ma", "trailing_line"};

  // #0 Rsi length n, #1 smoothing length s: positive integers; #2 factor k:
  // real, finite and > 0.
  static Result<Qqe, IndicatorError> create(uint64_t n, uint64_t s, double k);

  std::optional<double> push(double close);
  std::span<const NamedOutput> outputs() const override;
  uint64_t warmup_period() const override;

 private:
  Qqe(uint64_t n, uint64_t s, double k)
      : warmup_(5 * n + s - 3), factor_(k), rsi_(n), rsi_ma_(s), delta_(2 * n - 1),
        delta_twice_(2 * n - 1) {}

  uint64_t warmup_;
  double factor_;
  RsiCore rsi_;
  EmaSmoother rsi_ma_;
  EmaSmoother delta_;
  EmaSmoother delta_twice_;
  double previous_ma_ = 0.0;
  bool has_previous_ma_ = false;
  double long_band_ = 0.0;
  double short_band_ = 0.0;
  double direction_ = 1.0;
  bool has_bands_ = false;
  Components<2> components_{kOutputs};
};

}  // namespace ostrel
