#pragma once
// GainToPainRatio: the sum of the last n returns over the sum of their loss
// magnitudes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/risk_ratios/return_window.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class GainToPainRatio final : public CloseIndicator<GainToPainRatio> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Sum of the last n returns over the sum of their loss magnitudes";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<GainToPainRatio, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  // Per return: 1 for a loss, and its magnitude.
  struct Terms {
    static constexpr size_t kCount = 2;
    std::array<double, 2> operator()(double x) const {
      return {x < 0.0 ? 1.0 : 0.0, x < 0.0 ? -x : 0.0};
    }
  };

  explicit GainToPainRatio(uint64_t n) : window_(n) {}

  ReturnWindow<Terms> window_;
};

}  // namespace ostrel
