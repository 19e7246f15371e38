#pragma once
// LogReturn: log return over n bars, ln(close / close n accepted bars ago);
// prices that are not above 0 are skipped.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class LogReturn final : public CloseIndicator<LogReturn> {
 public:
  static constexpr std::array<std::string_view, 1> kParamNames = {"n"};
  static constexpr std::string_view kSummary =
      "Log return over n bars: ln of the close over the close n bars before";
  static constexpr std::string_view kWarmup = "n + 1";

  // #0 n: positive integer.
  static Result<LogReturn, IndicatorError> create(uint64_t n);

  std::optional<double> push(double close);
  uint64_t warmup_period() const override;

 private:
  explicit LogReturn(uint64_t n);

  ValueWindow<double> prices_;  // the last n + 1 prices
};

}  // namespace ostrel
