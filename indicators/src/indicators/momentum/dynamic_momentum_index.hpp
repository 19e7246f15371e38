#pragma once
// DynamicMomentumIndex: a relative strength of the recent close changes over a
// look-back between 5 and 30 bars that shortens when volatility rises.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/moment_window.hpp"
#include "kernels/value_window.hpp"
#include "kernels/window_sum.hpp"
#include "result.hpp"

namespace ostrel {

class DynamicMomentumIndex final : public CloseIndicator<DynamicMomentumIndex> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Dynamic momentum: up share of the last 5 to 30 changes, fewer when volatility is high";
  static constexpr std::string_view kWarmup = "31";

  // #0 n: positive integer, the look-back at average volatility.
  static Result<DynamicMomentumIndex, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override { return 31; }

 private:
  explicit DynamicMomentumIndex(uint64_t n)
      : n_(static_cast<double>(n)), closes_(5), deviations_(10), changes_(30) {}

  double n_;
  MomentWindow closes_;        // the last 5 closes
  WindowSum deviations_;       // the last 10 standard deviations
  ValueWindow<double> changes_;  // the last 30 close-to-close changes
  double previous_ = 0.0;
  bool has_previous_ = false;
};

}  // namespace ostrel
