#pragma once
// Tii: trend intensity index, the share of positive deviations of the close
// from its Sma(a) among all deviations of the last b bars, 0 to 100.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class Tii final : public CloseIndicator<Tii> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"average", "window"};
  static constexpr std::string_view kSummary =
      "Trend intensity: positive over all deviations from the Sma(average), last window bars";
  static constexpr std::string_view kWarmup = "average + window - 1";

  // #0 average length a, #1 window length b: positive integers.
  static Result<Tii, IndicatorError> create(uint64_t a, uint64_t b);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  Tii(uint64_t a, uint64_t b)
      : warmup_(a + b - 1), average_length_(a), sma_(a), positive_(b, 0), negative_(b, 0) {}

  uint64_t warmup_;
  uint64_t average_length_;
  WindowSum sma_;
  WindowSum positive_;  // P, never recomputed
  WindowSum negative_;  // N, the magnitudes of the negative deviations
  double last_close_ = 0.0;
  uint64_t equal_run_ = 0;  // length of the current run of equal closes
};

}  // namespace ostrel
