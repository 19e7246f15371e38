#pragma once
// Kurtosis: excess kurtosis (fourth standardised central moment minus 3)
// of the last n closes; 0 for a flat window.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "result.hpp"

namespace ostrel {

class Kurtosis final : public CloseIndicator<Kurtosis> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Excess kurtosis of the last n closes from population central moments; 0 when flat";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<Kurtosis, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Kurtosis(uint64_t n);

  MomentWindow moments_;
};

}  // namespace ostrel
