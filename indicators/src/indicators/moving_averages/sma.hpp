/*
 * Declares Sma over a WindowSum of n closes. Its push yields the mean of the last n, and the
 * private constructor leaves create as the only way to build one.
 */
#pragma once
// Sma: the mean of the last n closes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class Sma final : public CloseIndicator<Sma> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Simple moving average: the mean of the last n closes";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<Sma, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Sma(uint64_t n) : sum_(n) {}

  WindowSum sum_;
};

}  // namespace ostrel
