#pragma once
// Rmi: relative momentum index, a relative strength of the change over m bars
// instead of one, Wilder-smoothed over n.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "kernels/wilder_smoother.hpp"
#include "result.hpp"

namespace ostrel {

class Rmi final : public CloseIndicator<Rmi> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"n", "momentum"};
  static constexpr std::string_view kSummary =
      "Relative momentum index: relative strength of the m-bar change, Wilder-smoothed over n";
  static constexpr std::string_view kWarmup = "n + momentum";

  // #0 length n, #1 momentum distance m: positive integers.
  static Result<Rmi, IndicatorError> create(uint64_t n, uint64_t m);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  Rmi(uint64_t n, uint64_t m) : warmup_(n + m), closes_(m + 1), up_(n), down_(n) {}

  uint64_t warmup_;
  ValueWindow<double> closes_;  // the last m + 1 closes
  WilderSmoother up_;
  WilderSmoother down_;
};

}  // namespace ostrel
