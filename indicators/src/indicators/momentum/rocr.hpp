#pragma once
// Rocr: x / o with x the close and o the close n bars ago, 0 when o = 0.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class Rocr final : public CloseIndicator<Rocr> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Rate of change ratio: the close over the close n bars ago";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<Rocr, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit Rocr(uint64_t n) : window_(n + 1) {}

  ValueWindow<double> window_;  // the last n + 1 closes
};

}  // namespace ostrel
