#pragma once
// Wma: linearly weighted moving average, weights 1 (oldest) to n (newest).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class Wma final : public CloseIndicator<Wma> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Linearly weighted average of the last n closes, the newest weighing n";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<Wma, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Wma(uint64_t n);
  void recompute();

  ValueWindow<double> window_;
  double n_real_;
  double divisor_;     // n(n + 1)/2
  double plain_ = 0.0;     // sum of the window
  double weighted_ = 0.0;  // weighted sum of the window
  unsigned passes_ = 0;    // completed passes of the window since the last recompute
};

}  // namespace ostrel
