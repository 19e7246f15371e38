#pragma once
// PainIndex: the mean fractional drawdown from the running peak over the last
// n levels.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class PainIndex final : public CloseIndicator<PainIndex> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Mean fractional drawdown from the running peak over the last n levels";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<PainIndex, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit PainIndex(uint64_t n) : window_(n) {}

  ValueWindow<double> window_;
};

}  // namespace ostrel
