#pragma once
// ProfitFactor: the summed gains of the last n returns over their summed
// losses.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class ProfitFactor final : public CloseIndicator<ProfitFactor> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Summed gains over summed loss magnitudes of the last n returns";
  static constexpr std::string_view kWarmup = "n";

  // #0 n: positive integer.
  static Result<ProfitFactor, IndicatorError> create(uint64_t n);

  std::optional<double> push(double x);
  uint64_t warmup_period() const override;

 private:
  explicit ProfitFactor(uint64_t n) : window_(n) {}

  ValueWindow<double> window_;
};

}  // namespace ostrel
