#pragma once
// Variance: population variance (divisor n) of the last n closes.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class Variance final : public CloseIndicator<Variance> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Population variance of the last n closes (divisor n)";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<Variance, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Variance(uint64_t n);

  MomentWindow moments_;
};

}  // namespace ostrel
