#pragma once
// CenterOfGravity: the balance point of the last n closes weighted by their
// age, (n + 1)/2 − Σ(i + 1)·x_i/Σx_i with i = 0 for the newest.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class CenterOfGravity final : public CloseIndicator<CenterOfGravity> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Center of gravity: (n + 1)/2 minus the age-weighted mean position of the last n closes";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<CenterOfGravity, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit CenterOfGravity(uint64_t n) : window_(n) {}

  ValueWindow<double> window_;
};

}  // namespace ostrel
