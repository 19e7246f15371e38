#pragma once
// WinRate: the fraction of the last n returns above 0.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/risk_ratios/return_window.hpp"
#include "input_class.hpp"
#include "result.hpp"

namespace ostrel {

class WinRate final : public CloseIndicator<WinRate> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary = "Fraction of the last n returns above 0";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<WinRate, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  // Per return: 1 for a win.
  struct Terms {
    static constexpr size_t kCount = 1;
    std::array<double, 1> operator()(double x) const { return {x > 0.0 ? 1.0 : 0.0}; }
  };

  explicit WinRate(uint64_t n) : window_(n) {}

  ReturnWindow<Terms> window_;
};

}  // namespace ostrel
