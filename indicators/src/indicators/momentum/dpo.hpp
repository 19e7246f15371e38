#pragma once
// Dpo: detrended price oscillator, the close n/2 + 1 bars back minus the mean
// of the newest n closes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class Dpo final : public CloseIndicator<Dpo> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Detrended price oscillator: the close n/2 + 1 bars back minus the Sma(n)";
  static constexpr std::string_view kWarmup = "max(n, n / 2 + 2)";

  // #0 n: positive integer.
  static Result<Dpo, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Dpo(uint64_t n);

  uint64_t shift_;                // n/2 + 1
  ValueWindow<double> closes_;    // the last max(n, n/2 + 2) closes
  WindowSum sum_;                 // the newest n closes
};

}  // namespace ostrel
