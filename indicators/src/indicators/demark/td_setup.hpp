#pragma once
// TdSetup: the signed setup count of closes against the close a bars earlier.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "indicators/demark/td_counts.hpp"
#include "input_class.hpp"
#include "kernels/value_window.hpp"
#include "result.hpp"

namespace ostrel {

class TdSetup final : public CandleIndicator<TdSetup> {
 public:
  static constexpr std::array<std::string_view, 2> kParamNames = {"a", "setup"};
  static constexpr std::string_view kSummary =
      "Setup count: consecutive closes below (+) or above (-) the close a bars earlier";
  static constexpr std::string_view kWarmup = "a + 1";

  // #0 a lookback, #1 setup length: positive integers.
  static Result<TdSetup, IndicatorError> create(uint64_t a, uint64_t setup);

  std::optional<double> push(const Candle& candle);
  uint64_t warmup_period() const override;

 private:
  TdSetup(uint64_t a, uint64_t setup) : closes_(static_cast<size_t>(a)), setup_(setup) {}

  ValueWindow<double> closes_;  // the previous a closes
  TdSetupCounter setup_;
};

}  // namespace ostrel
